#pragma once
// A filled shape on a canvas; a fill amount below 1 shows only part of it (bars).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class Image : public Component {
public:
    float fillAmount = 1;  // 0..1
    Color color;
    void reflect(Reflect& r) override;
};

}  // namespace rs
