/*
 * Start-up work done once from onStart; only the app-services check finishes later, through its
 * callback.
 */
#include "menus/StartUp.h"

#include "platform/core/Game.h"
#include "platform/services/Ads.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

void PlayerPrefdelete::onStart() {
    rs::ProgressStore& s = store();
    if (s.get(keys::vimdo) != 0) return;
    s.deleteAll();
    // Set after the wipe, which would otherwise take the mark with it and repeat at the next
    // start.
    s.set(keys::vimdo, 1);
}

void adcallstart::onStart() {
    store().set(keys::isshowads, 0);
    rs::Ads& ads = rs::ads(game());
    // Clears the banners first, so that the two top ones are shown from a known state.
    ads.hideAllBanners();
    ads.showTopLeftBanner();
    ads.showTopRightBanner();
}

void servicesintiation::onStart() {
    // The status arrives on the game thread at a later frame's start, and only while this lives.
    rs::appServices(game()).checkDependencies(*this, [this](const std::string& status) { checked(status); });
}

void servicesintiation::checked(const std::string& status) {
    if (status == rs::AppServices::kAvailable) {
        // With any other status `app` stays empty.
        app.reset(rs::appServices(game()).defaultApp());
        return;
    }
    game().log().error("app services: the dependency check reported \"" + status +
                       "\"; the game goes on without them");
}
