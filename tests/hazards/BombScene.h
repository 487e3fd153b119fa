#pragma once
// Small levels around bombs: the level manager, a ball tagged "p" standing at
// (-6, 0) with a weightless body (so only pushes move it), and what the test
// adds. Contacts are either delivered by hand (`touch`) or left to physics.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/physics/RigidBody.h"
#include "play/GameManger.h"
#include "support/TestGame.h"

namespace bombtest {

using rs::test::TestGame;
using Contact = rs::Entity::Contact;

// `entities`: further entity objects, comma-separated.
inline std::string bombLevel(const std::string& entities) {
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level16","die":"die"},{"type":"UIManager1"}]},
        {"id":"ball","tag":"p","layer":"Player","position":[-6,0],"components":[
            {"type":"RigidBody","gravityScale":0,"mass":3.2},{"type":"CircleCollider","radius":0.5},{"type":"Animator"}]})" +
           (entities.empty() ? "" : "," + entities) + "]}";
}

inline rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

// A contact of `kind` reported to `subject` by `other`, as physics delivers it.
inline void touch(TestGame& tg, const std::string& subject, const std::string& other, Contact kind = Contact::TriggerEnter) {
    at(tg, subject).deliverContact(kind, at(tg, other));
}

inline int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

// The level manager was told of a death.
inline bool died(TestGame& tg) { return tg.get<GameManger>("gm")->myfristtime; }

// The entity is still there `stays` seconds from now and gone `after` seconds later.
inline void expectGoneAfter(TestGame& tg, const std::string& id, double stays, double after = 0.1) {
    tg.seconds(stays);
    EXPECT_NE(tg.byId(id), nullptr) << id << " is gone too soon";
    tg.seconds(after);
    EXPECT_EQ(tg.byId(id), nullptr) << id << " is still there";
}

inline rs::Vec2 velocityOf(TestGame& tg, const std::string& id) { return tg.get<rs::RigidBody>(id)->velocity(); }

}  // namespace bombtest
