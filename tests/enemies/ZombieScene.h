#pragma once
// A small level around one walking zombie: the level manager with its three
// hearts, the ball (its controller switched off, so a test holds its grounded
// flag), the zombie with a hidden blast child, and whatever the test adds.

#include <stdexcept>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

namespace zombietest {

using rs::test::TestGame;

struct ZombieDef {
    std::string type = "clonezom";
    std::string fields{};       // further fields of the zombie behaviour, each starting with a comma
    bool blast = true;          // the member has a "blasteffect" field
    float moveforce = 0;
    bool ball = true;           // a ball tagged "p" is in the scene (active)
    std::string entities{};     // further entities, each starting with a comma
    std::string shape = R"({"type":"PolygonCollider","points":[[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]]})";
    std::string components{};   // further components of the zombie, each starting with a comma
};

inline std::string zombieLevel(const ZombieDef& d) {
    const std::string ball = d.ball ? R"(,
        {"id":"ball","tag":"p","position":[-3,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"CatControl","enabled":false}]})"
                                    : "";
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level3","h1":"#h1","h2":"#h2","h3":"#h3","push":"push"}]},
        {"id":"h1"},{"id":"h2"},{"id":"h3"})" +
           ball + R"(,
        {"id":"zombie","position":[0,0],"components":[
            {"type":"RigidBody","gravityScale":0},)" + d.shape + R"(,
            {"type":"Animator"},{"type":"AudioSource"},{"type":"Sprite"})" + d.components + R"(,
            {"type":")" + d.type + R"(","mydes":"zdie","orgzom":"#zombie","moveforce":)" +
           std::to_string(d.moveforce) + (d.blast ? R"(,"blasteffect":"#blast")" : "") + d.fields + R"(}],
         "children":[{"id":"blast","active":false}]})" +
           d.entities + "]}";
}

inline rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

// The ball meets the zombie, as physics reports it to both.
inline void ballMeetsZombie(TestGame& tg, bool grounded) {
    tg.get<CatControl>("ball")->istouchingground = grounded;
    rs::Entity& z = at(tg, "zombie");
    rs::Entity& b = at(tg, "ball");
    z.deliverContact(rs::Entity::Contact::CollisionEnter, b);
    b.deliverContact(rs::Entity::Contact::CollisionEnter, z);
}

// Puts the ball `dx` to the right of the zombie (negative: to its left) and
// `dy` above it; keep them apart, or physics reports a second contact.
inline void placeBall(TestGame& tg, float dx, float dy = 0) {
    rs::Vec3 z = at(tg, "zombie").transform().position();
    at(tg, "ball").transform().setPosition({z.x + dx, z.y + dy, 0});
}

// The zombie's entity reports a trigger with an entity of this tag.
inline void zombieEnters(TestGame& tg, const std::string& markerId) {
    at(tg, "zombie").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, markerId));
}

inline rs::Vec2 ballForce(TestGame& tg) { return tg.get<rs::RigidBody>("ball")->pendingForce(); }
inline rs::Animator& zombieAnim(TestGame& tg) { return *tg.get<rs::Animator>("zombie"); }

inline int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

inline int tracedCount(TestGame& tg, const std::string& text) {
    int n = 0;
    for (const auto& line : tg->trace().lines()) n += line.find(text) != std::string::npos;
    return n;
}

// Markers of both kinds and an unrelated trigger, placed far from the patrol.
inline const char* markerEntities = R"(,
        {"id":"left","tag":"l","position":[-50,50]},
        {"id":"right","tag":"r","position":[50,50]},
        {"id":"bound","tag":"lb","position":[0,50]})";

}  // namespace zombietest
