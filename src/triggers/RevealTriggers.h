#pragma once
// Trigger areas that switch something on when the ball enters: an entity shown
// on every entry or on the first only, and a path follower set walking.

#include "mechanisms/FollowPath.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

struct RevealRow {
    const char* field;  // the document name of the entity to show
    bool once;          // shows it on the first entry only (`fristtime` remembers)
};

class RevealTrigger : public rs::Behaviour {
public:
    using Row = RevealRow;
    rs::Ref<rs::Entity> shown;
    bool fristtime = false;  // has fired (first-entry members only)

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit RevealTrigger(const RevealRow& row) : row_(row) {}

private:
    const RevealRow& row_;
};

// Shows `myobject` at every entry: whatever hid it meanwhile is undone.
class appearother final : public rs::Member<RevealTrigger, appearother> {};
// Shows `myobject1` at the first entry only.
class desother final : public rs::Member<RevealTrigger, desother> {};

extern const rs::Family<RevealTrigger> revealTriggers;

// Enables a path follower that the scene keeps disabled, at the ball's first entry.
class followactive : public rs::Behaviour {
public:
    rs::Ref<FollowPath> mypath;
    bool fristtime = false;  // has fired

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;
};
