#pragma once
// A block that a bomb breaks: armed (`desvalue` 1, from the scene or from the
// bomb zombie's death), it crumbles when an entity tagged "bomb" touches it
// and is gone 0.3 s later. Unarmed, bombs only rest on it.

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"

class fordongdestroy : public rs::Behaviour {
public:
    int32_t desvalue = 0;  // 1: breakable
    // The broken pieces (with their sound), spawned where the block stood as it
    // goes; they outlive it. Empty: the block only crumbles away.
    rs::TemplateRef pieces;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onCollisionEnter(rs::Entity& other) override { contact(other); }
    void onCollisionStay(rs::Entity& other) override { contact(other); }

private:
    void contact(rs::Entity& other);
    rs::Sequence DelaySomething1();

    rs::Ref<rs::Animator> amin;
    bool broken_ = false;  // the pieces are out (the first run to end removes the block)
};
