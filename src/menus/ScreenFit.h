#pragma once
// `ratio`: a background stretched to the width of the main camera's view, centred
// on its parent (the camera) and far behind. The height is the scene's: `myhight`.

#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Lookup.h"

class ratio : public rs::Behaviour {
public:
    float myhight = 1;  // the vertical scale

    void reflect(rs::Reflect& r) override;
    void onCreate() override;
    void onFrame() override;

private:
    // Scales to the camera's width; false while there is no camera yet.
    bool fit();

    enum class State { Waiting, Fitted, NoSprite };
    State state_ = State::Waiting;
    float spriteWidth_ = 0;
    rs::Lookup<rs::Camera> cameraLookup_{"MainCamera"};
};
