/*
 * Logs advertising requests and acts out a mock display of them. The show and hide calls lead to
 * request, which records first and then updates banners_ or card_, whatever the mode. beginFrame
 * watches the input and the clock to close the card, and draw turns the remaining state into
 * screen-space commands. The banner flags outlive a spell in Off mode, while a card does not
 * outlive the next beginFrame there.
 */
#include "platform/services/Ads.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/ui/Canvas.h"

namespace rs {

namespace {
// draw adds up to 4 to this, which still fits a 32-bit int.
constexpr int kAdOrder = 1000000000;  // above every canvas
bool isKeyOrButton(const std::string& path) {
    // rfind from position 0 looks only at the start, so this is a prefix test: "<Gamepad>/button"
    // covers every path that begins so. Sticks do not count, and the pointer is handled apart in
    // beginFrame.
    return path.rfind("<Keyboard>/", 0) == 0 || path.rfind("<Gamepad>/button", 0) == 0 ||
           path.rfind("<Gamepad>/dpad/", 0) == 0 || path.rfind("<Gamepad>/start", 0) == 0;
}
}  // namespace

// Repeated requests are kept, so count gives how often each was made.
void Ads::record(const std::string& request) {
    requests_.push_back(request);
    game_.trace().event("ad", request);
}

int Ads::count(const std::string& request) const {
    return int(std::count(requests_.begin(), requests_.end(), request));
}

void Ads::request(Slot slot, const char* name) {
    record(name);
    switch (slot) {
        // The slot's value is the index into banners_, so the first four slots must keep the order
        // of the corners in bannerShown and of the table in draw.
        case Slot::TopLeft:
        case Slot::TopRight:
        case Slot::BottomLeft:
        case Slot::BottomRight: banners_[int(slot)] = true; break;
        case Slot::HideBanners: std::fill(std::begin(banners_), std::end(banners_), false); break;
        case Slot::Primary:
        case Slot::Secondary:
            // A new request replaces a card that is still up and starts its time again.
            card_ = slot == Slot::Primary ? Card::Primary : Card::Secondary;
            cardSince_ = game_.time().unscaledTime;
            break;
    }
}

void Ads::setMode(Mode m) { mode_ = m; }

bool Ads::bannerShown(int corner) const { return mode_ == Mode::Placeholder && corner >= 0 && corner < 4 && banners_[corner]; }

void Ads::closeCard() { card_ = Card::None; }

// Input is tracked even when no card is up. Otherwise a key or button already held when the card
// opens would look like a new press and close it at once.
void Ads::beginFrame(Game& game) {
    const Devices& dev = game.devices();
    const bool pointerDown = dev.pressed("<Pointer>/press");
    bool keyPressed = false;
    std::set<std::string> held;
    for (const auto& [path, value] : dev.all()) {
        if (!isKeyOrButton(path) || value <= 0.5f) continue;
        held.insert(path);
        if (!held_.count(path)) keyPressed = true;
    }
    const bool click = pointerDown && !pointerWasDown_;
    // Swapped only after the loop, which needs last frame's set to tell a new press from a held
    // one.
    held_.swap(held);
    pointerWasDown_ = pointerDown;
    if (card_ == Card::None || mode_ != Mode::Placeholder) {
        card_ = Card::None;
        return;
    }
    if (click) {
        // The card covers the screen: the press closes it and reaches no button.
        tookPointerFrame_ = game.time().frameCount;
        closeCard();
    } else if (keyPressed || game.time().unscaledTime - cardSince_ >= kInterstitialSeconds - 1e-9) {
        // The 1e-9 allows for rounding in the time difference, which could otherwise keep the card
        // up one frame more. Unlike a click, this path does not mark the frame for tookPointer.
        closeCard();
    }
}

void Ads::draw(DrawList& list) const {
    if (mode_ != Mode::Placeholder) return;
    auto box = [&](Vec2 centre, Vec2 size, Color color, int order) {
        DrawCommand c;
        c.shape = ShapeKind::Box;
        c.space = Space::Screen;
        c.position = centre;
        c.size = size;
        c.color = color;
        c.order = order;
        c.source = this;
        list.add(std::move(c));
    };
    auto label = [&](Vec2 centre, float width, float height, const std::string& text, int order, Color color) {
        DrawCommand c;
        c.shape = ShapeKind::Text;
        c.space = Space::Screen;
        c.position = centre;
        c.size = {width, height};
        c.color = color;
        c.order = order;
        c.text = text;
        c.source = this;
        list.add(std::move(c));
    };
    const Vec2 W = kCanvasSize;
    const Color bannerColor{0.15f, 0.2f, 0.35f, 0.9f};
    // Banners 640x100 at the top corners, rectangles 300x250 at the bottom corners.
    const Vec2 bannerSize{640, 100}, rectSize{300, 250};
    // Same order as the corner slots. Positions are centres with y up, so a piece touches its
    // corner when moved in by half its size: the top-left banner sits at x 320, 50 below the top.
    const struct {
        Vec2 centre, size;
        const char* text;
    } slots[4] = {
        {{bannerSize.x / 2, W.y - bannerSize.y / 2}, bannerSize, "AD top-left banner"},
        {{W.x - bannerSize.x / 2, W.y - bannerSize.y / 2}, bannerSize, "AD top-right banner"},
        {{rectSize.x / 2, rectSize.y / 2}, rectSize, "AD bottom-left rectangle"},
        {{W.x - rectSize.x / 2, rectSize.y / 2}, rectSize, "AD bottom-right rectangle"},
    };
    for (int i = 0; i < 4; ++i) {
        if (!banners_[i]) continue;
        box(slots[i].centre, slots[i].size, bannerColor, kAdOrder);
        // 20 units narrower than its box, and one order higher so that the box does not hide it.
        label(slots[i].centre, slots[i].size.x - 20, 28, slots[i].text, kAdOrder + 1, {1, 1, 1, 1});
    }
    if (card_ == Card::None) return;
    const Vec2 mid = W * 0.5f;
    // Covers the whole canvas above the banners and their labels, so they are dimmed along with
    // the game.
    box(mid, W, {0, 0, 0, 0.6f}, kAdOrder + 2);
    box(mid, {1100, 620}, {0.95f, 0.95f, 0.97f, 1}, kAdOrder + 3);
    const Color ink{0.1f, 0.1f, 0.15f, 1};
    label(mid + Vec2{0, 80}, 1000, 64, card_ == Card::Primary ? "AD interstitial (primary)" : "AD interstitial (secondary)",
          kAdOrder + 4, ink);
    label(mid - Vec2{0, 60}, 1000, 32, "click, press a key or wait 2 s", kAdOrder + 4, ink);
}

Ads& ads(Game& game) {
    if (Ads* a = game.system<Ads>()) return *a;
    // A game assembled without one (a tool, a bare test) still gets a recorder.
    return game.addSystem(std::make_unique<Ads>(game));
}

}  // namespace rs
