#pragma once
// The lift-and-drop block `news`: it falls under physics; a second after it
// reaches the marker tagged "e1" it is lifted (kinematic) toward `t1`, and at
// the marker tagged "e2" it is let go to fall again.

#include "platform/core/Behaviour.h"
#include "platform/physics/RigidBody.h"

class news : public rs::Behaviour {
public:
    bool fristtime = false;  // travelling to `t1`
    rs::Ref<rs::Transform> t1;
    float step = 0;                 // at most this far per physics step
    rs::Ref<rs::RigidBody> mybody;  // its own, taken at start

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;

private:
    rs::Sequence DelaySomething1();  // the wait at "e1", then the lift
};
