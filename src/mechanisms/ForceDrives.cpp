#include "mechanisms/ForceDrives.h"

#include "platform/core/Reflect.h"
#include "play/Tags.h"

const rs::Family<ForceDrive> forceDrives{
    RS_MEMBER(formovbleblock, {}),
    RS_MEMBER(forwheel, {.trails = false, .startsForward = false}),
    RS_MEMBER(updownforce, {.axis = {0, 1}}),
};

void ForceDrive::reflect(rs::Reflect& r) { RS_FIELDS(r, mu, mn, myforce, mybody); }

void ForceDrive::onStart() {
    mybody.reset(entity().get<rs::RigidBody>());
    if (rule_.startsForward)
        mu = true;
    else
        mn = true;
}

// Both flags set (a scene may say so) push both ways, as the two rules add up.
void ForceDrive::onPhysicsStep() {
    const float f = float(myforce);
    if (mu) {
        if (mybody) mybody->addForce(rule_.axis * f);
        if (rule_.trails) run(trailingPush({-10, 0}));
    }
    if (mn) {
        if (mybody) mybody->addForce(rule_.axis * -f);
        if (rule_.trails) run(trailingPush({10, 0}));
    }
}

// One of the ten or so alive at any time: a single force addition, then it ends.
rs::Sequence ForceDrive::trailingPush(rs::Vec2 force) {
    co_await wait(0.2);
    if (mybody) mybody->addForce(force);
}

void ForceDrive::onTriggerEnter(rs::Entity& other) {
    const std::string& tag = other.tag();
    if (tag == tags::boundLeft) {
        mu = true;
        mn = false;
    } else if (tag == tags::boundRight) {
        mu = false;
        mn = true;
    }
}
