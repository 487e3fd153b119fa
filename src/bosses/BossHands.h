#pragma once
// The hands of the rolling hand boss (`boss2`): each watches the fight's hit count
// ("zhcounter") and, when it reaches its own number, waves ("hand" 1) and a second later
// removes its hand. They clear the count as they start, so a fight always begins at 0.
//
// The two hands are one family; a row says the count that takes the hand and the field
// the scene names it by (`fhand` for the first, `shand` for the second).

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

struct HandRule {
    int32_t atHit;          // the hit count that takes this hand
    const char* handField;  // the scene's name for the hand entity
};

class BossHand : public rs::Behaviour {
public:
    using Row = HandRule;

    rs::Ref<rs::Entity> hand;  // removed a second after its hit

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

    bool gone() const { return going_; }

protected:
    explicit BossHand(const HandRule& rule) : rule_(rule) {}

private:
    rs::Sequence DelaySomething();

    const HandRule& rule_;
    rs::Ref<rs::Animator> amin;
    // The count holds for many steps; the hand goes once, the first time it is reached.
    bool going_ = false;
};

class handdestroy final : public rs::Member<BossHand, handdestroy> {};
class handdestroy1 final : public rs::Member<BossHand, handdestroy1> {};

extern const rs::Family<BossHand> bossHands;
