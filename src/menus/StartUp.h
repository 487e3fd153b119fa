#pragma once
// What prepares the app around play: the first-run wipe of the progress store,
// the banner set-up, the app-services check, and the main menu's ad hook (which
// does nothing). The advertising entity that outlives scenes is `adsdes`
// (OneAcrossScenes.h).

#include "platform/core/Behaviour.h"
#include "platform/services/AppServices.h"

// Wipes the whole store on the first start of a fresh install; "vimdo" remembers it.
// The first entity of the first scene, so its start comes before any other start writes.
class PlayerPrefdelete : public rs::Behaviour {
public:
    void onStart() override;
};

// Counts the ad turns from 0 again and shows the two top banners.
class adcallstart : public rs::Behaviour {
public:
    void onStart() override;
};

// Starts the app-services dependency check; the default app is kept once it is available.
class servicesintiation : public rs::Behaviour {
public:
    rs::Ref<rs::AppInstance> app;  // empty until the check has succeeded

    void onStart() override;

private:
    void checked(const std::string& status);
};

class startmenuads : public rs::Behaviour {};
