#pragma once
// A small arena for the switch-armed bosses: the level manager with its three hearts, a
// weightless ball (its grounded flag set by the test, contacts delivered by hand), the red
// and green pads and lamps, the boss given by the test between two markers far away, its
// icons, and a ring tagged "timercircle".

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

namespace switchfight {

using rs::test::TestGame;

// `boss` is the boss's component, e.g. R"({"type":"boss4", ...})"; the pads name "#boss/<bossType>".
inline std::string scene(const std::string& bossType, const std::string& boss, int icons) {
    std::string iconEntities;
    for (int k = 1; k <= icons; ++k) iconEntities += R"(,{"id":"f)" + std::to_string(k) + R"("})";
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level3","h1":"#hh1","h2":"#hh2","h3":"#hh3","push":"push"}]},
        {"id":"hh1"},{"id":"hh2"},{"id":"hh3"},
        {"id":"ball","tag":"p","position":[-20,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"AudioSource"},{"type":"CatControl","enabled":false}]},
        {"id":"boss","tag":"boss1","position":[0,0],"components":[
            {"type":"RigidBody","gravityScale":0,"linearDrag":3},
            {"type":"PolygonCollider","points":[[-1,-1],[1,-1],[1,1],[-1,1]]},
            {"type":"Animator"},{"type":"AudioSource"},)" +
           boss + R"(]},
        {"id":"redpad","position":[-40,50],"components":[{"type":"BoxCollider","size":[1,1],"isTrigger":true},
            {"type":"redoff","boss1script":"#boss/)" + bossType + R"("}]},
        {"id":"greenpad","position":[40,50],"components":[{"type":"BoxCollider","size":[1,1],"isTrigger":true},
            {"type":"greenoff","boss1script":"#boss/)" + bossType + R"("}]},
        {"id":"redlamp","components":[{"type":"Animator"},{"type":"reds"}]},
        {"id":"greenlamp","components":[{"type":"Animator"},{"type":"greens"}]},
        {"id":"lastend"},{"id":"menu"},
        {"id":"mark-l","tag":"l","position":[-50,80]},{"id":"mark-r","tag":"r","position":[50,80]},
        {"id":"ring","tag":"timercircle","position":[0,90]})" +
           iconEntities + "]}";
}

inline rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

inline void step(TestGame& tg, const std::string& pad) {
    at(tg, pad).deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "ball"));
}

// The ball meets the boss, in the air or on the ground; returns the force it was given.
inline rs::Vec2 touch(TestGame& tg, bool grounded) {
    rs::RigidBody& body = *tg.get<rs::RigidBody>("ball");
    const rs::Vec2 before = body.pendingForce();
    tg.get<CatControl>("ball")->istouchingground = grounded;
    at(tg, "boss").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "ball"));
    const rs::Vec2 after = body.pendingForce();
    return {after.x - before.x, after.y - before.y};
}

inline bool gone(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    return !e || !e->activeSelf();
}

inline int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

// Steps on both pads and waits until they are on: the boss is armed.
template <class Boss>
void arm(TestGame& tg) {
    step(tg, "redpad");
    step(tg, "greenpad");
    tg.seconds(0.95);
    ASSERT_EQ(tg.get<Boss>("boss")->rgoff, 1);
}

// A contact that hurts: the boss armed or not, the ball on the ground or not, at its left or right.
struct HurtCase {
    const char* name;
    bool armed, grounded;
    float ballX;
    rs::Vec2 force;  // what the ball is given
};

template <class Boss>
void meet(TestGame& tg, const HurtCase& c, rs::Vec2& force) {
    if (c.armed) {
        ASSERT_NO_FATAL_FAILURE(arm<Boss>(tg));
    }
    at(tg, "ball").transform().setPosition({c.ballX, 0, 0});
    force = touch(tg, c.grounded);
}

}  // namespace switchfight
