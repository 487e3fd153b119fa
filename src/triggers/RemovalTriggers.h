#pragma once
// Trigger areas that remove something: an entity a while after the ball
// enters, and a block when a body of its colour reaches the area.

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

// Every entry of the ball starts its own countdown; the first to end removes `myobject`.
class destroyother : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> myobject;
    float dealy = 0;  // seconds

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

private:
    rs::Sequence DelaySomething1();
};

struct ColourRemoverRow {
    const char* colour;  // the tag of what opens the block; the ball does not
};

class ColourRemover : public rs::Behaviour {
public:
    using Row = ColourRemoverRow;
    rs::Ref<rs::Entity> block;

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit ColourRemover(const ColourRemoverRow& row) : row_(row) {}

private:
    const ColourRemoverRow& row_;
};

class orangedestoy final : public rs::Member<ColourRemover, orangedestoy> {};  // "orange"
class reddestroy final : public rs::Member<ColourRemover, reddestroy> {};      // "red"
class bluedestroy final : public rs::Member<ColourRemover, bluedestroy> {};    // "blue"

extern const rs::Family<ColourRemover> colourRemovers;
