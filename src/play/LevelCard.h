#pragma once
// The level-complete card (@levelcard), shown by the level manager while the
// level waits for its next scene: the marks this run earned, its stars out of
// 15 and its time, with the level's best time. It covers the HUD (`hides`).

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelCard : public rs::Behaviour {
public:
    rs::Ref<rs::Image> mark1, mark2, mark3;
    rs::Ref<rs::Text> stars, time, best;
    rs::Ref<rs::Entity> hides;
    rs::Color earned{1, 0.78f, 0.16f, 1}, missed{1, 1, 1, 0.22f};

    void reflect(rs::Reflect& r) override;

    // `previousBest` is the best time before this run (0: none yet).
    void show(int32_t starsGot, int32_t milliseconds, int32_t previousBest);
    int marksShown() const { return marks_; }

private:
    int marks_ = -1;
};
