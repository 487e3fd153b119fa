/*
 * Animates an entity's position and scale with two independent tracks. moveIn, moveOut and scaleIn
 * fill a track, register the component with the UI system and apply the first sample at once.
 * advance then samples the tracks that are on and switches each off at its end. Start times and
 * the `now` given to advance must come from the same unscaled clock, or the progress comes out
 * wrong.
 */
#include "platform/ui/UiTween.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiSystem.h"

namespace rs {

void UiTween::reflect(Reflect& r) {
    r("inPosition", inPosition)("outPosition", outPosition);
    r("moveInTime", moveInTime)("moveOutTime", moveOutTime);
    r("moveInEase", moveInEase, RS_EASE_NAMES)("moveOutEase", moveOutEase, RS_EASE_NAMES);
    r("scaleFrom", scaleFrom)("scaleTo", scaleTo)("scaleTime", scaleTime)("scaleEase", scaleEase, RS_EASE_NAMES);
    r.op("moveIn", &UiTween::moveIn).op("moveOut", &UiTween::moveOut).op("scaleIn", &UiTween::scaleIn);
}

Vec2 UiTween::Track::at(double now) const {
    // A duration of 0 counts as finished, which avoids a division by zero. Otherwise 0.25 s into a
    // 0.5 s tween gives t = 0.5.
    const float t = duration > 0 ? float((now - start) / duration) : 1.0f;
    const float k = ease(curve, t);
    return from + (to - from) * k;
}

Vec2 UiTween::position() const { return entity().transform().localPosition.xy(); }

void UiTween::setPosition(Vec2 p) {
    Transform& t = entity().transform();
    t.setLocalPosition({p.x, p.y, t.localPosition.z});
}

void UiTween::setScale(Vec2 s) {
    Transform& t = entity().transform();
    t.localScale = {s.x, s.y, t.localScale.z};
}

void UiTween::startMove(Vec2 from, Vec2 to, float duration, Ease curve) {
    if (!move_.on && (position() - to).length() < 1e-4f) return;  // already there
    move_.on = true;
    move_.from = from;
    move_.to = to;
    move_.start = game().time().unscaledTime;
    move_.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    move_.curve = curve;
    uiSystem(game()).addTween(*this);
    // Shows the start value now instead of at the next update; with a duration of 0 it also ends
    // the move here.
    advance(move_.start);
}

void UiTween::moveIn() {
    const bool restart = move_.on;
    startMove(restart ? position() : outPosition, inPosition, moveInTime, moveInEase);
}

void UiTween::moveOut() {
    const bool restart = move_.on;
    startMove(restart ? position() : inPosition, outPosition, moveOutTime, moveOutEase);
}

void UiTween::scaleIn() {
    const Transform& t = entity().transform();
    // There is no resting check as in startMove, so a finished panel grows again from scaleFrom.
    scale_.from = scale_.on ? Vec2{t.localScale.x, t.localScale.y} : scaleFrom;
    scale_.to = scaleTo;
    scale_.on = true;
    scale_.start = game().time().unscaledTime;
    scale_.duration = std::isfinite(scaleTime) && scaleTime > 0 ? scaleTime : 0;
    scale_.curve = scaleEase;
    uiSystem(game()).addTween(*this);
    advance(scale_.start);
}

void UiTween::advance(double now) {
    if (move_.on) {
        setPosition(move_.at(now));
        if (move_.done(now)) {
            // Lands on the exact target, since the last sample is usually taken a little past the
            // end.
            setPosition(move_.to);
            move_.on = false;
        }
    }
    if (scale_.on) {
        setScale(scale_.at(now));
        if (scale_.done(now)) {
            setScale(scale_.to);
            scale_.on = false;
        }
    }
}

}  // namespace rs
