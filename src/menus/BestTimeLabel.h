#pragma once
// A level button's best time ("0:42.37"), from the progress store when the
// scene starts; empty until the level has been finished.

#include <string>

#include "platform/core/Behaviour.h"

class BestTimeLabel : public rs::Behaviour {
public:
    std::string levelnumber;  // the level's rating key, "level7"

    void reflect(rs::Reflect& r) override;
    void onStart() override;
};
