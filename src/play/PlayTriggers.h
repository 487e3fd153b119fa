#pragma once
// Small level triggers: killers that report a death to the level manager, and
// triggers that change the ball's look, reveal, spawn or tidy up entities.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"

namespace rs { class ParticleEmitter; }

// ---- killers --------------------------------------------------------------------------

// What tells the killers apart besides their extra tag rules.
struct KillRule {
    bool onCollision;  // also reacts to collision enter, not only trigger enter
    bool once;         // kills only while `firsttime` is not set
};

// Calls the level manager's Die when the ball touches it. The killers are one
// family; the rows of their table are in PlayTriggers.cpp.
class KillTrigger : public rs::Behaviour {
public:
    using Row = KillRule;
    bool firsttime = false;  // this killer has fired

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override { contact(other); }
    void onCollisionEnter(rs::Entity& other) override {
        if (rule_.onCollision) contact(other);
    }

protected:
    explicit KillTrigger(const KillRule& rule) : rule_(rule) {}
    // Further rules for what else the killer reacts to, after the kill check.
    virtual void otherContact(rs::Entity&) {}
    void kill();

private:
    void contact(rs::Entity& other);
    const KillRule& rule_;
};

class tirgger final : public rs::Member<KillTrigger, tirgger> {};

// Also goes away when the fire circle reaches it (until it has killed).
class tirgger1 final : public rs::Member<KillTrigger, tirgger1> {
protected:
    void otherContact(rs::Entity& other) override;
};

// Also goes away when a blast circle reaches it.
class tirgger2 final : public rs::Member<KillTrigger, tirgger2> {
protected:
    void otherContact(rs::Entity& other) override;
};

// Also completes a step of the colour fight when the entity with `Tag` reaches it.
class tirgger4 final : public rs::Member<KillTrigger, tirgger4> {
public:
    rs::Ref<rs::Entity> heart, nextObject, thisobject;
    std::string Tag;

    void reflect(rs::Reflect& r) override;

protected:
    void otherContact(rs::Entity& other) override;
};

// A short-lived killer: gone 4 s after its start.
class tnew final : public rs::Member<KillTrigger, tnew> {
public:
    void onStart() override;

private:
    rs::Sequence DelaySomething1();
};

// Kills at every touch (the manager itself dies only once).
class DPE final : public rs::Member<KillTrigger, DPE> {
public:
    void reflect(rs::Reflect&) override {}
};

extern const rs::Family<KillTrigger> killTriggers;

// ---- other triggers ---------------------------------------------------------------------

// Shows F2 when a blast circle reaches it, then goes away.
class tirgger3 : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> F2;
    bool firsttime = false;  // not used

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override { contact(other); }
    void onCollisionEnter(rs::Entity& other) override { contact(other); }

private:
    void contact(rs::Entity& other);
    rs::Sequence DelaySomething1();
};

// Sets the ball's "pstate" when the ball passes.
class PlayerStateTrigger : public rs::Behaviour {
public:
    struct Row {
        int pstate;
    };
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit PlayerStateTrigger(const Row& row) : row_(row) {}

private:
    const Row& row_;
};

class w1 final : public rs::Member<PlayerStateTrigger, w1> {};
class w2 final : public rs::Member<PlayerStateTrigger, w2> {};

extern const rs::Family<PlayerStateTrigger> playerStateTriggers;

// Spawns one copy of a template, where the template stands, the first time the ball passes.
class insprf : public rs::Behaviour {
public:
    rs::TemplateRef insobject;
    bool fristtime = false;  // still armed

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;
};

// Spawns the app resource "level1" at start.
class prefins : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> level1;  // the spawned copy

    void reflect(rs::Reflect& r) override;
    void onStart() override;
};

// Removes a following block when it reaches the block that ends its run.
class destroyfallowblock : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> destroyit;

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;
};

// Hides an entity at start and shows it when the ball passes.
class lestineffect : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> mylisten;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;
};

// A particle effect that stops and removes itself.
class spcontroller : public rs::Behaviour {
public:
    void onStart() override;

private:
    rs::Sequence DelaySomething1();
    rs::Ref<rs::ParticleEmitter> effect_;
};

// Shows an entity when the first character is playing.
class boss36 : public rs::Behaviour {
public:
    int32_t selection = 0;
    rs::Ref<rs::Entity> player1;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
};
