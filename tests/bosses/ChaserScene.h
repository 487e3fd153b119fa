#pragma once
// A small level for chasers and followers: the level manager with its hearts, a
// weightless ball tagged "p" (no controller, so a test holds it where it likes) and
// the subject, with whatever the test adds.

#include <stdexcept>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "support/TestGame.h"

namespace chasertest {

using rs::test::TestGame;

inline std::string level(const std::string& subject, const std::string& entities = "", const std::string& ballAt = "[-3,0]") {
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level3","h1":"#h1","h2":"#h2","h3":"#h3","die":"die"}]},
        {"id":"h1"},{"id":"h2"},{"id":"h3"},
        {"id":"ball","tag":"p","position":)" + ballAt + R"(,"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},{"type":"Animator"},
            {"type":"CatControl","enabled":false}]},
        )" + subject + entities + "]}";
}

inline rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

inline void place(TestGame& tg, const std::string& id, rs::Vec3 p) { at(tg, id).transform().setPosition(p); }

// One physics step a frame, so a frame's forces are that step's.
inline void steps(TestGame& tg, int n) { tg.frames(n, 0.02); }

}  // namespace chasertest
