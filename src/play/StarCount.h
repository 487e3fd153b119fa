#pragma once
// The HUD's star count beside the star bar ("7 / 15"), read from the
// attempt's stars every frame, so plain pickups that leave the bar alone
// still show. A fight's award takes the count past 15: it shows "15 / 15"
// and the bar full.

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class StarCount : public rs::Behaviour {
public:
    rs::Ref<rs::Text> count;
    rs::Ref<rs::Image> fill;  // the star bar, filled by the level manager

    void reflect(rs::Reflect& r) override;
    void onFrame() override;
};
