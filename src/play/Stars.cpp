/*
 * Adds collected stars to the count in the progress store, restores that count after a checkpoint,
 * and moves a label. The three pickups share the one stored entry, so a touch reads it, adds one
 * and writes it back. The two pickups with an effect set a flag, add the star, spawn the effect
 * and then hand over to a sequence that switches the shape off, waits and destroys the entity. The
 * score bar overwrites the same entry when it starts from checkpoint 1 or 2.
 */
#include "play/Stars.h"

#include <string>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/store/ProgressStore.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/Scenes.h"
#include "play/Tags.h"

namespace {

// Field names of the fifteen-slot tables.
const std::array<std::string, 15>& numbered(char prefix) {
    // Slot 0 gets the number 1, so 's' yields "s1" for index 0 and "s15" for index 14.
    static const auto make = [](char p) {
        std::array<std::string, 15> names;
        for (size_t i = 0; i < names.size(); ++i) names[i] = std::string(1, p) + std::to_string(i + 1);
        return names;
    };
    // Both tables are static, so the references returned here, and the c_str() pointers that
    // forscorebar::reflect takes from them, stay valid until the program ends.
    static const std::array<std::string, 15> s = make('s'), f = make('f');
    return prefix == 's' ? s : f;
}

void addStar(rs::ProgressStore& store) { store.set(keys::star, store.get(keys::star) + 1); }

// The pickup's effect, spawned where the pickup is.
rs::Entity* spawnEffect(rs::Component& pickup, const rs::TemplateRef& effect) {
    return pickup.game().spawn(effect, pickup.entity().transform().position());
}

void switchShapeOff(rs::Entity& e) {
    if (auto* shape = e.get<rs::CircleCollider>()) shape->setEnabled(false);
}

}  // namespace

// ---- forstar ------------------------------------------------------------------------

void forstar::reflect(rs::Reflect& r) { r("star1", star1); }

void forstar::onFrame() { star1 = store().get(keys::star); }

void forstar::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    // Counted from the store, not from star1: another star or a stomp reward may
    // have been added since the last frame.
    addStar(store());
    destroyEntity(&entity());
}

// ---- forstarpartical ------------------------------------------------------------------

void forstarpartical::reflect(rs::Reflect& r) {
    r("myCollider", myCollider)("star1", star1)("mysoure", mysoure)("myclip", myclip);
    r("tranformit", tranformit)("mytrans", mytrans);
}

void forstarpartical::onStart() {
    mysoure.reset(entity().get<rs::AudioSource>());
    myCollider.reset(entity().get<rs::CircleCollider>());
    tranformit.reset(&entity().transform());
}

void forstarpartical::onTriggerEnter(rs::Entity& other) {
    // Once taken the shape is off; the flag also covers a second contact in the same step.
    if (taken_ || other.tag() != tags::player) return;
    // Set before anything else happens, so a repeated contact can add neither a second star nor a
    // second effect.
    taken_ = true;
    if (mysoure) mysoure->playOneShot(myclip);
    addStar(store());
    mytransCopy.reset(spawnEffect(*this, mytrans));
    run(DelaySomething1());
}

rs::Sequence forstarpartical::DelaySomething1() {
    if (myCollider) myCollider->setEnabled(false);
    // The entity outlives the touch by half a second, because the audio source that plays the clip
    // sits on it.
    co_await wait(0.5);
    destroyEntity(&entity());
}

// ---- Copy2D::forstarpartical ----------------------------------------------------------

namespace Copy2D {

void forstarpartical::reflect(rs::Reflect& r) { r("mytrans", mytrans); }

void forstarpartical::onTriggerEnter(rs::Entity& other) {
    if (taken_ || other.tag() != tags::player) return;
    taken_ = true;
    addStar(store());
    mytransCopy.reset(spawnEffect(*this, mytrans));
    run(DelaySomething1());
}

rs::Sequence forstarpartical::DelaySomething1() {
    // The star is added before this sequence is run, so the store already holds the new count when
    // the manager is called.
    if (GameManger* gm = GameManger::find(game())) gm->TotalStarDisplay();
    switchShapeOff(entity());
    co_await wait(0.2);
    if (auto* sprite = entity().get<rs::Sprite>()) sprite->visible = false;
    // Counts from the hiding of the sprite: hidden 0.2 s after the touch, destroyed at 0.7 s.
    co_await wait(0.5);
    destroyEntity(&entity());
}

}  // namespace Copy2D

// ---- forscorebar ------------------------------------------------------------------------

void forscorebar::reflect(rs::Reflect& r) {
    r("checkpointvalue", checkpointvalue)("counterc1", counterc1)("counterc2", counterc2);
    for (size_t i = 0; i < s.size(); ++i) r(numbered('s')[i].c_str(), s[i]);
    r("firsttime", firsttime)("star", star);
    for (size_t i = 0; i < f.size(); ++i) r(numbered('f')[i].c_str(), f[i]);
}

void forscorebar::onStart() {
    counterc1 = store().get(keys::counterc1);
    counterc2 = store().get(keys::counterc2);
    checkpointvalue = store().get(keys::checkpointvalue);
    // Only 1 and 2 restore a count; with any other value the stored stars stay as they are. With
    // checkpointvalue 2 and counterc2 at 9, the attempt resumes with 9 stars.
    if (checkpointvalue == 1) store().set(keys::star, counterc1);
    if (checkpointvalue == 2) store().set(keys::star, counterc2);
    for (auto& icon : s)
        if (icon) icon->setActive(false);
}

// ---- textup -------------------------------------------------------------------------------

void textup::reflect(rs::Reflect& r) {
    r("s1", s1)("step", step)("myup", myup)("s2", s2)("step1", step1);
    r.op("mylevel", &textup::mylevel);
}

void textup::onPhysicsStep() {
    if (!s1) return;
    rs::Transform& t = entity().transform();
    // With step 0.5 and a target 1.2 away, the distance left goes 0.7, 0.2, 0: the last move stops
    // on the target.
    const rs::Vec2 next = rs::moveToward(t.position().xy(), s1->position().xy(), step);
    t.setPosition(rs::Vec3(next.x, next.y, 0));
}

void textup::mylevel() { game().requestScene(scenes::mainMenu); }
