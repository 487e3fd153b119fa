/*
 * Moves an entity toward the ball while isfallow is 1 and ends it on contact with the ball or its
 * target tag. The ball is looked up once by a delayed coroutine, so a follower set loose earlier
 * stands still until then. Either contact goes through halt first, and a second coroutine then
 * removes the entity after a short delay.
 */
#include "bosses/GlidingFollowers.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Tags.h"

namespace {

constexpr double kFindAfter = 2.0;
constexpr double kGoneAfterTarget = 0.5;
constexpr double kDeathAfterCatch = 0.3;

}  // namespace

const rs::Family<GlidingFollower> glidingFollowers{
    RS_MEMBER(fallowplayer, {.targetTag = tags::chaserStop1, .stopParam = anim::ostate}),
    RS_MEMBER(fallowplayer1, {.targetTag = tags::chaserStop2, .stopParam = anim::rstate}),
    RS_MEMBER(fallowplayer2, {.targetTag = tags::chaserStop3, .stopParam = anim::bstate}),
};

void warnOtherFollowerKind(const rs::Component& owner, const GlidingFollower* f, const char* expected) {
    // No follower, or one of the expected kind, needs no warning.
    if (!f || f->typeName() == expected) return;
    rs::Game& game = owner.game();
    game.log().warn(game.scene().path + ": entity '" + owner.entity().id() + "': " + owner.typeName() +
                    ".myfallow: '" + f->entity().id() + "' is a " + f->typeName() + ", not a " + expected);
}

void GlidingFollower::reflect(rs::Reflect& r) { RS_FIELDS(r, myclip, step, isfallow, s1, firsttime); }

void GlidingFollower::onStart() {
    rs::Entity& self = entity();
    mysource_.reset(self.get<rs::AudioSource>());
    run(DelaySomething1());
    // Whatever the field held before, the follower starts idle; the 1 that sets it loose has to be
    // written after this.
    isfallow = 0;
    animator_.reset(self.get<rs::Animator>());
    // Any outline will do when the designer drew no polygon.
    rs::Collider* shape = self.get<rs::PolygonCollider>();
    // With no collider of either sort, shape_ stays empty and halt skips it.
    if (!shape) {
        const auto all = self.getAll<rs::Collider>();
        if (!all.empty()) shape = all.front();
    }
    shape_.reset(shape);
}

rs::Sequence GlidingFollower::DelaySomething1() {
    co_await wait(kFindAfter);
    rs::Entity* p = findTagged(tags::player);
    // The search is not repeated: if no ball is found, s1 is empty and onPhysicsStep keeps
    // returning early.
    s1.reset(p ? &p->transform() : nullptr);
}

void GlidingFollower::onPhysicsStep() {
    if (isfallow != 1 || !s1) return;
    rs::Transform& self = entity().transform();
    self.setPosition(rs::moveToward(self.position(), s1->position(), step));
}

void GlidingFollower::onTriggerEnter(rs::Entity& other) {
    const std::string& tag = other.tag();
    if (tag == row_.targetTag) {
        halt();
        // The level manager hears of this hit at once, while the ball's death below is reported
        // only after its delay.
        if (GameManger* gm = GameManger::find(game())) gm->OnHitDestroy();
        run(DelaySomething2());
    } else if (tag == tags::player) {
        halt();
        run(DelaySomething3());
    }
}

// Both contacts may arrive in one step: the shape goes off and stays off (flipping it
// twice would switch it back on).
void GlidingFollower::halt() {
    // Ends the glide from the next physics step on, so the entity stays where it touched while the
    // removal delay runs.
    isfallow = 0;
    if (animator_) animator_->setInteger(row_.stopParam, 1);
    if (mysource_) mysource_->playOneShot(myclip);
    if (shape_) shape_->setEnabled(false);
}

rs::Sequence GlidingFollower::DelaySomething2() {
    co_await wait(kGoneAfterTarget);
    destroyEntity(&entity());
}

rs::Sequence GlidingFollower::DelaySomething3() {
    co_await wait(kDeathAfterCatch);
    // More than one contact with the ball can start this coroutine. The first to wake reports the
    // death and sets the flag, so a later one would skip the report.
    if (!firsttime) {
        if (GameManger* gm = GameManger::find(game())) gm->Die();
        firsttime = true;
    }
    destroyEntity(&entity());
}
