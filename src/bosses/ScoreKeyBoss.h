#pragma once
// What the score-key bosses (`boss1`, `boss2`) share: six health icons that go from `f6`
// down to `f1` as the fight's hit count ("zhcounter") rises, and the heart they take from
// the ball themselves, straight from "life1", instead of through the level manager's pushes.
// The manager still owns the death: the heart that empties "life1" calls its `Die`, and its
// heart icons follow the hearts left.

#include <cstdint>

#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"

class ScoreKeyBoss : public rs::Behaviour {
public:
    static constexpr int kIcons = 6;

    rs::ClipRef myclip;  // the hit sound
    rs::Ref<rs::Entity> f1, f2, f3, f4, f5, f6;
    int32_t zhcounter = 0;  // hits taken
    int32_t lives = 0;      // the hearts left, as last read from or written to "life1"

protected:
    // Writes the hit count to "zhcounter" and hides the icon of every hit taken so far:
    // `f6` at the first hit, `f1` at the sixth.
    void showHits();
    // One heart less, from the hearts "life1" holds now (another hit may have taken one since
    // the boss last looked); at none left the level manager's death begins, once.
    void takeHeart();

private:
    rs::Ref<rs::Entity>& icon(int k);
};
