#pragma once
// Gliding followers: once something sets `isfallow` to 1 (a follower trigger, a
// follow-bomb zombie's death) they glide straight at the ball by `step` a physics
// step, through everything and in all three coordinates, with no forces. Touching
// the ball kills it (reported once); touching an entity of their own target tag
// kills them instead, and the level manager rewards that as a stomp.
// The members differ only in that tag and the animation parameter they set.

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"
#include "platform/physics/Collider.h"

struct FollowerRow {
    const char* targetTag;  // what it dies at
    const char* stopParam;  // set to 1 when it stops
};

class GlidingFollower : public rs::Behaviour {
public:
    using Row = FollowerRow;

    rs::ClipRef myclip;
    float step = 0;             // distance per physics step
    int32_t isfallow = 0;       // 1: following (written by other behaviours)
    rs::Ref<rs::Transform> s1;  // the ball, found 2 s after the start
    bool firsttime = false;     // the ball's death has been reported

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;

    const char* targetTag() const { return row_.targetTag; }

protected:
    explicit GlidingFollower(const FollowerRow& row) : row_(row) {}

private:
    rs::Sequence DelaySomething1();  // find the ball
    rs::Sequence DelaySomething2();  // stopped at its target: gone 0.5 s later
    rs::Sequence DelaySomething3();  // caught the ball: the death 0.3 s later, then gone
    void halt();

    const FollowerRow& row_;
    rs::Ref<rs::AudioSource> mysource_;
    rs::Ref<rs::Animator> animator_;
    rs::Ref<rs::Collider> shape_;
};

class fallowplayer final : public rs::Member<GlidingFollower, fallowplayer> {};
class fallowplayer1 final : public rs::Member<GlidingFollower, fallowplayer1> {};
class fallowplayer2 final : public rs::Member<GlidingFollower, fallowplayer2> {};

extern const rs::Family<GlidingFollower> glidingFollowers;

// Any follower glides when set loose; one of another kind than `owner` is meant for
// (`expected`, a class name) is named once the scene is in place, since a level's
// colours tell the kinds apart.
void warnOtherFollowerKind(const rs::Component& owner, const GlidingFollower* follower, const char* expected);
