#pragma once
// Behaviours that tests attach to entities to watch and poke the physics layer.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/data/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace rs::test {

// Writes every contact it receives as "self:event:other", e.g. "ball:tenter:zone".
class ContactProbe : public Behaviour {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    void note(const char* what, Entity& other) { journal().push_back(entity().id() + ":" + what + ":" + other.id()); }
    void onTriggerEnter(Entity& o) override { note("tenter", o); }
    void onTriggerStay(Entity& o) override { note("tstay", o); }
    void onTriggerExit(Entity& o) override { note("texit", o); }
    void onCollisionEnter(Entity& o) override { note("center", o); }
    void onCollisionStay(Entity& o) override { note("cstay", o); }
    void onCollisionExit(Entity& o) override { note("cexit", o); }
};

// Moves its entity by `velocity` every physics step through the transform, as doors and lifts do.
class PositionMover : public Behaviour {
public:
    Vec2 velocity;
    void reflect(Reflect& r) override { r("velocity", velocity); }
    void onPhysicsStep() override {
        Transform& t = entity().transform();
        const float dt = game().time().fixedDeltaTime;
        t.setPosition(t.position() + Vec3(velocity * dt));
    }
};

// Adds `force` to its own body every physics step.
class ForcePusher : public Behaviour {
public:
    Vec2 force;
    void reflect(Reflect& r) override { r("force", force); }
    void onPhysicsStep() override {
        if (auto* rb = entity().get<RigidBody>()) rb->addForce(force);
    }
};

// Does one thing to the world from inside its first enter handler (trigger or collision).
class ContactMutator : public Behaviour {
public:
    std::string action;
    TemplateRef spawnWhat;
    Ref<Entity> target;
    bool done = false;
    void reflect(Reflect& r) override { r("action", action)("spawnWhat", spawnWhat)("target", target); }
    void onTriggerEnter(Entity& o) override { act(o); }
    void onCollisionEnter(Entity& o) override { act(o); }
    void act(Entity& o) {
        if (done) return;
        done = true;
        if (action == "destroyOther") destroyEntity(&o);
        if (action == "destroySelf") destroyEntity(&entity());
        if (action == "deactivateOther") o.setActive(false);
        if (action == "deactivateSelf") entity().setActive(false);
        if (action == "disableOwnShape") entity().get<Collider>()->setEnabled(false);
        if (action == "disableOtherShape") o.get<Collider>()->setEnabled(false);
        if (action == "kinematicOther") o.get<RigidBody>()->setKinematic(true);
        if (action == "teleportOther") o.transform().setPosition({50, 50});
        if (action == "spawn") game().spawn(spawnWhat, entity().transform().position());
        if (action == "activateTarget" && target) target->setActive(true);
    }
};

inline void registerPhysicsProbes(Registry& r) {
    r.add<ContactProbe>("ContactProbe", false);
    r.add<PositionMover>("PositionMover", false);
    r.add<ForcePusher>("ForcePusher", false);
    r.add<ContactMutator>("ContactMutator", false);
}

// The journal lines of one entity, without its id.
inline std::vector<std::string> contactsOf(const std::string& id) {
    std::vector<std::string> out;
    for (auto& line : ContactProbe::journal())
        if (line.rfind(id + ":", 0) == 0) out.push_back(line.substr(id.size() + 1));
    return out;
}

inline int countOf(const std::vector<std::string>& lines, const std::string& what) {
    return int(std::count(lines.begin(), lines.end(), what));
}

}  // namespace rs::test
