// The advertising service: every request recorded and traced in order; the
// placeholder shows banners in their corners and an interstitial card that a
// click (which presses nothing under it), a key or 2 s of unscaled time close.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/render/DrawList.h"
#include "platform/services/Ads.h"
#include "support/TestGame.h"
#include "../ui/UiProbe.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Draws the ads into a list of their own and returns the texts that begin with "AD ", in drawing
// order. It also checks that whatever is drawn is in screen space, so each test that calls it
// covers that too.
std::vector<std::string> labels(const Ads& a) {
    DrawList list;
    a.draw(list);
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.space, Space::Screen);
        if (!c.text.empty() && c.text.rfind("AD ", 0) == 0) out.push_back(c.text);
    }
    return out;
}

TEST(Ads, EveryRequestIsRecordedAndTracedInOrder) {
    TestGame tg;
    Ads& a = ads(tg.game());
    a.showTopLeftBanner();
    a.showTopRightBanner();
    a.showBottomLeftRectangle();
    a.showBottomRightRectangle();
    a.hideAllBanners();
    a.showPrimaryInterstitial();
    a.showSecondaryInterstitial();
    a.showSecondaryInterstitial();
    const std::vector<std::string> expect{"banner-top-left",      "banner-top-right",       "banner-bottom-left",
                                          "banner-bottom-right",  "banners-hidden",         "interstitial-primary",
                                          "interstitial-secondary", "interstitial-secondary"};
    // The secondary interstitial was asked for twice and must be listed twice: requests are a log
    // and repeats are not merged.
    EXPECT_EQ(a.requests(), expect);
    EXPECT_EQ(a.count("interstitial-secondary"), 2);
    std::vector<std::string> traced;
    for (const std::string& l : tg->trace().lines())
        if (l.find(" ad ") != std::string::npos) traced.push_back(l.substr(l.find(" ad ") + 4));
    EXPECT_EQ(traced, expect);
    EXPECT_TRUE(labels(a).empty()) << "off by default: nothing shows";
}

TEST(Ads, ThePlaceholderShowsBannersUntilHidden) {
    TestGame tg;
    Ads& a = ads(tg.game());
    a.setMode(Ads::Mode::Placeholder);
    a.showTopLeftBanner();
    a.showBottomRightRectangle();
    EXPECT_EQ(labels(a), (std::vector<std::string>{"AD top-left banner", "AD bottom-right rectangle"}));
    // Slots follow the order of the requests in the test above: 0 is top left and 3 is bottom
    // right.
    EXPECT_TRUE(a.bannerShown(0));
    EXPECT_TRUE(a.bannerShown(3));
    a.hideAllBanners();
    EXPECT_TRUE(labels(a).empty());
}

TEST(Ads, TheInterstitialCardClosesAfterTwoSecondsEvenWhilePaused) {
    TestGame tg;
    Ads& a = ads(tg.game());
    a.setMode(Ads::Mode::Placeholder);
    // With game time stopped, only unscaled time can close the card. The waits of 1.9 s and then
    // 0.2 s fall on either side of the 2 s limit.
    tg->setTimeScale(0);
    a.showSecondaryInterstitial();
    EXPECT_EQ(labels(a), std::vector<std::string>{"AD interstitial (secondary)"});
    tg.seconds(1.9);
    EXPECT_TRUE(a.interstitialShown());
    tg.seconds(0.2);
    EXPECT_FALSE(a.interstitialShown());
}

TEST(Ads, AKeyOrAClickClosesTheCardAndTheClickPressesNothing) {
    TestGame tg(rs::test::registerClickProbe);
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
      {"id":"c","components":[{"type":"Canvas"}],"children":[
        {"id":"b","components":[{"type":"UiRect","size":[400,200]},{"type":"Button","onClick":["#probe/ClickProbe.a"]}]}]}]})"));
    Ads& a = ads(tg.game());
    a.setMode(Ads::Mode::Placeholder);
    tg->devices().press("<Keyboard>/space");  // held before the card: does not close it
    tg.frames(1);
    a.showPrimaryInterstitial();
    // Two frames with space still down: only a key that goes down after the card appears may close
    // it.
    tg.frames(2);
    EXPECT_TRUE(a.interstitialShown());
    tg->devices().release("<Keyboard>/space");
    rs::test::key(tg, "<Keyboard>/x");
    EXPECT_FALSE(a.interstitialShown());

    a.showPrimaryInterstitial();
    // This is the middle of the 1920x1080 canvas, where the button lies under the card.
    rs::test::tap(tg, 960, 540);
    EXPECT_FALSE(a.interstitialShown());
    EXPECT_EQ(tg.get<rs::test::ClickProbe>("probe")->a, 0) << "the card took the click";
    // The same tap with the card gone reaches the button, which proves that the first one was
    // taken by the card and did not simply miss.
    rs::test::tap(tg, 960, 540);
    EXPECT_EQ(tg.get<rs::test::ClickProbe>("probe")->a, 1);
}

TEST(Ads, OffShowsNothingButStillRecords) {
    TestGame tg;
    Ads& a = ads(tg.game());
    a.setMode(Ads::Mode::Off);
    a.showTopLeftBanner();
    a.showPrimaryInterstitial();
    // Gives the service a frame in which a card could have appeared, so the checks do not pass
    // merely because nothing has run.
    tg.frames(1);
    EXPECT_TRUE(labels(a).empty());
    EXPECT_FALSE(a.interstitialShown());
    // Both calls are logged although nothing is shown, so the game's requests can be tested in any
    // mode.
    EXPECT_EQ(a.requests().size(), 2u);
}

}  // namespace
