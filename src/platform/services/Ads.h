#pragma once
// The advertising facade. Callers only request: nothing waits for an ad or
// asks whether one was shown. On the desktop no ad network can be reached, so
// the service records and traces each request and, in placeholder mode
// (`--ads placeholder`), shows a small labelled stand-in: the banners in their
// corners and an interstitial card that a click, a key or 2 s close. Off
// (the default) shows nothing. The placeholder runs on unscaled time.

#include <set>
#include <string>
#include <vector>

#include "platform/core/System.h"
#include "platform/render/DrawList.h"

namespace rs {

class Ads : public System, public Drawable {
public:
    enum class Mode { Off, Placeholder };
    static constexpr double kInterstitialSeconds = 2.0;

    explicit Ads(Game& game) : game_(game) {}
    virtual void showTopLeftBanner() { request(Slot::TopLeft, "banner-top-left"); }
    virtual void showTopRightBanner() { request(Slot::TopRight, "banner-top-right"); }
    virtual void showBottomLeftRectangle() { request(Slot::BottomLeft, "banner-bottom-left"); }
    virtual void showBottomRightRectangle() { request(Slot::BottomRight, "banner-bottom-right"); }
    virtual void hideAllBanners() { request(Slot::HideBanners, "banners-hidden"); }
    virtual void showPrimaryInterstitial() { request(Slot::Primary, "interstitial-primary"); }
    virtual void showSecondaryInterstitial() { request(Slot::Secondary, "interstitial-secondary"); }

    // Every request in order (tests read it); also traced as "ad NAME".
    const std::vector<std::string>& requests() const { return requests_; }
    int count(const std::string& request) const;

    Mode mode() const { return mode_; }
    void setMode(Mode m);
    // What the placeholder shows now (always nothing while off).
    bool bannerShown(int corner) const;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    bool interstitialShown() const { return mode_ == Mode::Placeholder && card_ != Card::None; }
    // True when the pointer press of frame `frame` went to closing the card.
    bool tookPointer(long long frame) const { return tookPointerFrame_ == frame; }

    void beginFrame(Game&) override;
    // The placeholder, on top of everything (the renderer draws it after the scene).
    void draw(DrawList& list) const override;

protected:
    virtual void record(const std::string& request);
    Game& game_;

private:
    enum class Slot { TopLeft, TopRight, BottomLeft, BottomRight, HideBanners, Primary, Secondary };
    enum class Card { None, Primary, Secondary };
    void request(Slot slot, const char* name);
    void closeCard();

    std::vector<std::string> requests_;
    Mode mode_ = Mode::Off;
    bool banners_[4] = {false, false, false, false};
    Card card_ = Card::None;
    double cardSince_ = 0;
    long long tookPointerFrame_ = -1;
    bool pointerWasDown_ = false;
    std::set<std::string> held_;  // keys and buttons down at the last frame
};

// The service behaviours reach; null never happens once the app has set up its systems.
Ads& ads(Game& game);

}  // namespace rs
