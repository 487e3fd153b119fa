#pragma once
// What the gate-boss fixtures share: the level manager with its three hearts, a
// weightless ball whose grounded flag the test holds, six gates (`forzomlag` ...
// `forzomlag5`) each barring a wall, and hand-delivered contacts.

#include <stdexcept>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

namespace gatebosstest {

using rs::test::TestGame;

inline const char* gateTypes[6] = {"forzomlag", "forzomlag1", "forzomlag2", "forzomlag3", "forzomlag4", "forzomlag5"};

// The manager, its hearts, the ball at (-20, 0) and the six gates with their walls, far up.
inline std::string levelBase() {
    std::string s = R"(
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level90","h1":"#h1","h2":"#h2","h3":"#h3","push":"push"}]},
        {"id":"h1"},{"id":"h2"},{"id":"h3"},
        {"id":"ball","tag":"p","position":[-20,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"CatControl","enabled":false}]})";
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        s += R"(,{"id":"gate)" + n + R"(","position":[)" + std::to_string(10 * k) + R"(,200],"components":[{"type":"Animator"},
            {"type":")" + gateTypes[k - 1] + R"(","zlag":"#bars)" + n + R"("}]},
            {"id":"bars)" + n + R"(","position":[)" + std::to_string(10 * k) + R"(,202]})";
    }
    return s;
}

inline rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

// The ball and `id` touch, as physics reports it to both.
inline void touch(TestGame& tg, const std::string& id, bool grounded) {
    tg.get<CatControl>("ball")->istouchingground = grounded;
    rs::Entity& e = at(tg, id);
    rs::Entity& b = at(tg, "ball");
    e.deliverContact(rs::Entity::Contact::CollisionEnter, b);
    b.deliverContact(rs::Entity::Contact::CollisionEnter, e);
}

inline void enters(TestGame& tg, const std::string& id, const std::string& trigger) {
    at(tg, id).deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, trigger));
}

inline rs::Vec2 ballForce(TestGame& tg) { return tg.get<rs::RigidBody>("ball")->pendingForce(); }

inline bool active(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    return e && e->activeSelf();
}

}  // namespace gatebosstest
