#pragma once
// The colour fight: `colorbosscontroller` counts the colour targets struck
// (`tirgger4` raises "colorboss" by one each) and, at six, opens the way on,
// gives the level's fifteen stars and marks world 2 done, once. The count
// label shows the fight's progress beside the targets.

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class colorbosscontroller : public rs::Behaviour {
public:
    static constexpr int kTargets = 6;
    static constexpr int kAward = 15;

    rs::Ref<rs::Entity> fristend;  // what bars the way on; deactivated by the award

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

    bool awarded() const { return awarded_; }

private:
    bool awarded_ = false;  // the award is given once, wherever the controller sits
};

// "Targets 2 / 6", read from "colorboss" every frame.
class ColourTargetCount : public rs::Behaviour {
public:
    rs::Ref<rs::Text> count;

    void reflect(rs::Reflect& r) override;
    void onFrame() override;
};

namespace rs { class Registry; }
// Registers the colour fight's controller, its count and the colour marks.
void registerColourBossBehaviours(rs::Registry& registry);
