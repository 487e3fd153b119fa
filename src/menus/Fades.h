#pragma once
// Alpha fades: a sprite eased between two alphas over a duration from its start
// (`fadeinout`, `fadeoutin`, the same behaviour under two names), a text faded out
// by one hundredth a frame (`FadeText`), and the scene fade's trigger
// (`fadecontrollerscript`).

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"

struct SpriteFadeRow {};

class SpriteFade : public rs::Behaviour {
public:
    using Row = SpriteFadeRow;

    float minimum = 0;
    float maximum = 1;
    float duration = 5;  // seconds; 0 or less: straight to `maximum`
    float startTime = 0;
    rs::Ref<rs::Sprite> sprite;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onFrame() override;

    // minimum + (maximum - minimum) x s, s = 3t^2 - 2t^3 of t clamped to 0..1.
    static float smoothstep(float from, float to, float t);

protected:
    explicit SpriteFade(const SpriteFadeRow&) {}
};

class fadeinout final : public rs::Member<SpriteFade, fadeinout> {};
class fadeoutin final : public rs::Member<SpriteFade, fadeoutin> {};

extern const rs::Family<SpriteFade> spriteFades;

class FadeText : public rs::Behaviour {
public:
    float alpha = 0;  // the text's alpha, as last read

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onFrame() override;

private:
    rs::Ref<rs::Text> text_;
};

class fadecontrollerscript : public rs::Behaviour {
public:
    void reflect(rs::Reflect& r) override;
    void onStart() override;
    // Turns the screen black: the animation trigger "fadeout" of this entity.
    void fadeout();

private:
    rs::Ref<rs::Animator> animator_;
};
