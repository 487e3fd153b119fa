#pragma once
// Triggers that drop bombs into the level the first time the ball passes:
// one bomb, two bombs, or one bomb while two doors stand aside for a while.
// One family; the rows of its table are in BombSpawners.cpp.

#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"

class open;

struct SpawnerRule {
    bool pair;  // drops `bomb1` at `t1` and `bomb2` at `t2` instead of `bomb` at `t`
};

class BombSpawner : public rs::Behaviour {
public:
    using Row = SpawnerRule;

    rs::TemplateRef bomb, bomb1, bomb2;
    rs::Ref<rs::Transform> t, t1, t2;  // spawn points

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit BombSpawner(const SpawnerRule& rule) : rule_(rule) {}
    // What firing does besides the drop (before it).
    virtual void onFire() {}
    void drop(const rs::TemplateRef& what, const rs::Ref<rs::Transform>& where);

private:
    const SpawnerRule& rule_;
    bool fristtime = false;  // has fired
};

class bombintintite final : public rs::Member<BombSpawner, bombintintite> {};
class bombintintite1 final : public rs::Member<BombSpawner, bombintintite1> {};

// Opens two doors (to their second targets) as it drops its bomb, and sends them
// back `mydealy` seconds later.
class bombintintite2 final : public rs::Member<BombSpawner, bombintintite2> {
public:
    int32_t mydealy = 0;  // seconds
    rs::Ref<open> myopenscript1, myopenscript2;

    void reflect(rs::Reflect& r) override;

protected:
    void onFire() override;

private:
    rs::Sequence DelaySomething();
    void setDoors(int32_t isopen);
};

extern const rs::Family<BombSpawner> bombSpawners;
