#include "menus/Fades.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/AnimParams.h"

namespace {
constexpr float kTextStep = 0.01f;  // per frame: 100 frames from opaque to clear
}

const rs::Family<SpriteFade> spriteFades{
    RS_MEMBER(fadeinout, {}),
    RS_MEMBER(fadeoutin, {}),
};

void SpriteFade::reflect(rs::Reflect& r) { RS_FIELDS(r, minimum, maximum, duration, startTime, sprite); }

void SpriteFade::onStart() {
    sprite.reset(entity().get<rs::Sprite>());
    startTime = float(game().time().time);
}

float SpriteFade::smoothstep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = 3 * t * t - 2 * t * t * t;
    return from + (to - from) * s;
}

// "White" is the sprite's own colour untinted: only its alpha changes.
void SpriteFade::onFrame() {
    rs::Sprite* s = sprite.get();
    if (!s) return;
    const float elapsed = float(game().time().time) - startTime;
    const float t = duration > 0 ? elapsed / duration : 1.0f;
    const rs::Color base = s->baseColor;
    s->color = {base.r, base.g, base.b, base.a * smoothstep(minimum, maximum, t)};
}

void FadeText::reflect(rs::Reflect& r) { RS_FIELDS(r, alpha); }

void FadeText::onStart() { text_.reset(entity().get<rs::Text>()); }

// Counted in frames, not seconds; the text turns white as it fades.
void FadeText::onFrame() {
    rs::Text* t = text_.get();
    if (!t) return;
    alpha = t->color.a;
    if (alpha > 0) {
        alpha -= kTextStep;
        t->color = {1, 1, 1, alpha};
    }
}

void fadecontrollerscript::reflect(rs::Reflect& r) { RS_OPS(r, fadeout); }

void fadecontrollerscript::onStart() { animator_.reset(entity().get<rs::Animator>()); }

void fadecontrollerscript::fadeout() {
    if (!animator_) animator_.reset(entity().get<rs::Animator>());  // called before its start
    if (animator_) animator_->setTrigger(anim::fadeout);
}
