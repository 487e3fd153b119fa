#pragma once
// Carries the ball on a moving platform: while the ball touches the platform
// its transform is a child of the platform's, so the platform's motion takes
// it along; the contact's end sets it free where it is.

#include "platform/core/Behaviour.h"

class playerparent : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> p;      // the entity tagged "p", found 1 s after start
    rs::Ref<rs::Transform> pt;  // its transform

    void onStart() override;
    void onDisable() override;
    void onCollisionEnter(rs::Entity& other) override;
    void onCollisionExit(rs::Entity& other) override;

    rs::Sequence DelaySomething2();

private:
    void take(rs::Entity* ball);
};
