#pragma once
// Trigger areas that spawn something the first time the ball enters: fire
// circles at their spawn points, a template at a given spot, and the named
// resources "l62" and "l6" where those place themselves.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"

struct FireCircleRow {
    bool pair;  // two circles, the signboard taken down and the trigger itself gone
};

class FireCircle : public rs::Behaviour {
public:
    using Row = FireCircleRow;
    rs::TemplateRef fire1, fire2;
    rs::Ref<rs::Entity> t1, t2;  // where the circles appear
    rs::Ref<rs::Entity> signboard;
    bool mybool = false;  // has fired

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit FireCircle(const FireCircleRow& row) : row_(row) {}

private:
    void spawnAt(const rs::TemplateRef& fire, const char* fireField, const rs::Ref<rs::Entity>& at, const char* atField);
    const FireCircleRow& row_;
};

class firecircle final : public rs::Member<FireCircle, firecircle> {};    // fire1 at t1, fire2 at t2
class firecircle1 final : public rs::Member<FireCircle, firecircle1> {};  // fire1 at t1

extern const rs::Family<FireCircle> fireCircles;

// Spawns `l1` at (a, b, c) at the ball's first entry.
class l61 : public rs::Behaviour {
public:
    rs::TemplateRef l1;
    float a = 0, b = 0, c = 0;
    bool fristtime = false;       // still armed (set on start)
    rs::Ref<rs::Entity> l1copy;   // the spawned copy

    void reflect(rs::Reflect& r) override;
    void onStart() override { fristtime = true; }
    void onTriggerEnter(rs::Entity& other) override;
};

struct ResourceSpawnRow {
    const char* resource;  // the template loaded by name
};

class ResourceSpawn : public rs::Behaviour {
public:
    using Row = ResourceSpawnRow;
    rs::Ref<rs::Entity> zvoice;  // the spawned copy
    bool fristtime = false;      // still armed (set on start)

    void reflect(rs::Reflect& r) override;
    void onStart() override { fristtime = true; }
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit ResourceSpawn(const ResourceSpawnRow& row) : row_(row) {}

private:
    const ResourceSpawnRow& row_;
};

class l62 final : public rs::Member<ResourceSpawn, l62> {};                              // "l62"
class NewBehaviourScript final : public rs::Member<ResourceSpawn, NewBehaviourScript> {};  // "l6"

extern const rs::Family<ResourceSpawn> resourceSpawns;
