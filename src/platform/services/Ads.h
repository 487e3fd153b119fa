#pragma once
// The advertising facade. Callers only request: nothing waits for an ad or
// asks whether one was shown. On the desktop no ad network can be reached, so
// the default service records and traces each request.

#include <string>
#include <vector>

#include "platform/core/System.h"

namespace rs {

class Ads : public System {
public:
    explicit Ads(Game& game) : game_(game) {}
    virtual void showTopLeftBanner() { record("banner-top-left"); }
    virtual void showTopRightBanner() { record("banner-top-right"); }
    virtual void showBottomLeftRectangle() { record("banner-bottom-left"); }
    virtual void showBottomRightRectangle() { record("banner-bottom-right"); }
    virtual void hideAllBanners() { record("banners-hidden"); }
    virtual void showPrimaryInterstitial() { record("interstitial-primary"); }
    virtual void showSecondaryInterstitial() { record("interstitial-secondary"); }

    // Every request in order (tests read it); also traced as "ad NAME".
    const std::vector<std::string>& requests() const { return requests_; }
    int count(const std::string& request) const;

protected:
    virtual void record(const std::string& request);
    Game& game_;

private:
    std::vector<std::string> requests_;
};

// The service behaviours reach; null never happens once the app has set up its systems.
Ads& ads(Game& game);

}  // namespace rs
