#pragma once
// The standard easing curves (Robert Penner's set, as tween libraries name
// them). Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot.

namespace rs {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The names documents use, in the order of Ease.
#define RS_EASE_NAMES                                                                                    \
    {"linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",              \
     "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint", "easeOutQuint",   \
     "easeInOutQuint", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo", "easeOutExpo",        \
     "easeInOutExpo", "easeInCirc", "easeOutCirc", "easeInOutCirc", "easeInBack", "easeOutBack",         \
     "easeInOutBack", "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",             \
     "easeOutBounce", "easeInOutBounce"}

// t is clamped to 0..1.
float ease(Ease curve, float t);

}  // namespace rs
