#pragma once
// What a minion needs of the boss it serves: the boss's `stopit`, which a
// minion's death sets to 1 so that a halted boss rolls again. The bosses that
// minions wake derive from this, so a minion's reference names its own boss
// class in a scene ("#boss/boss3") and writes the field without knowing the rest.

#include <cstdint>

#include "platform/core/Behaviour.h"

class MinionWokenBoss : public rs::Behaviour {
public:
    int32_t stopit = 1;  // 1: rolling (and hurt by hits), 0: halted
};
