/*
 * Gives the value of an easing curve at a time t. ease() settles every t outside 0..1 first, so
 * the formulas below work only within that range. Most families are written once, as their "in"
 * half: the out form is that half turned about the centre, and inOut joins two half-size copies at
 * t = 0.5. Bounce starts from its out form instead, and Back and Elastic have in-out formulas of
 * their own.
 */
#include "platform/ui/Easing.h"

#include <cmath>

namespace rs {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the Back curves overshoot: with this value the in curve dips to about -0.1 near t =
// 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas of equal curvature. Because n is d squared, the first reaches exactly 1 at t =
// 1/d. Each later one is centred by its subtraction, dips to the constant it adds and is back at 1
// at its end, so the pieces meet without a jump. For t = 0.5 the second applies: t becomes about
// -0.045 and the result is about 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of a curve given by its "in" half.
template <class F>
float inOut(float t, F in) {
    // The second half is the first one turned about (0.5, 0.5). With a square curve, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float ease(Ease c, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    // Returns a curve rather than a value, so that it can be handed to out and inOut.
    auto inPow = [](int n) { return [n](float x) { return power(x, n); }; };
    auto inSine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    // The power alone would give about 0.001 at 0, so zero is answered apart.
    auto inExpo = [](float x) { return x == 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto inCirc = [](float x) { return 1 - std::sqrt(1 - x * x); };
    auto inBack = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    auto inElastic = [](float x) {
        if (x == 0 || x == 1) return x;
        // The power grows towards 1 while the sine swings with a period of 0.3. The shift of 10.75
        // puts the sine at -1 when x is 1, so the curve ends at 1.
        return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
    };
    auto inBounce = [](float x) { return 1 - outBounce(1 - x); };
    auto out = [t](auto in) { return 1 - in(1 - t); };
    switch (c) {
        case Ease::Linear: return t;
        case Ease::InQuad: return inPow(2)(t);
        case Ease::OutQuad: return out(inPow(2));
        case Ease::InOutQuad: return inOut(t, inPow(2));
        case Ease::InCubic: return inPow(3)(t);
        case Ease::OutCubic: return out(inPow(3));
        case Ease::InOutCubic: return inOut(t, inPow(3));
        case Ease::InQuart: return inPow(4)(t);
        case Ease::OutQuart: return out(inPow(4));
        case Ease::InOutQuart: return inOut(t, inPow(4));
        case Ease::InQuint: return inPow(5)(t);
        case Ease::OutQuint: return out(inPow(5));
        case Ease::InOutQuint: return inOut(t, inPow(5));
        case Ease::InSine: return inSine(t);
        case Ease::OutSine: return out(inSine);
        case Ease::InOutSine: return inOut(t, inSine);
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return out(inExpo);
        case Ease::InOutExpo: return inOut(t, inExpo);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return out(inCirc);
        case Ease::InOutCirc: return inOut(t, inCirc);
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return out(inBack);
        case Ease::InOutBack: {
            // The in-out form overshoots less than the plain in curve would.
            constexpr float c = kBack * 1.525f;
            // x runs from 0 to 2, so x - 2 runs from -1 to 0 in the second half; both formulas
            // give 0.5 at the join.
            const float x = 2 * t;
            return t < 0.5f ? x * x * ((c + 1) * x - c) / 2 : ((x - 2) * (x - 2) * ((c + 1) * (x - 2) + c) + 2) / 2;
        }
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return out(inElastic);
        case Ease::InOutElastic: {
            constexpr float c = 2 * kPi / 4.5f;
            // At t = 0.5 the sine is -1, which makes both branches below meet at 0.5.
            const float s = std::sin((20 * t - 11.125f) * c);
            return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * s / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(t, inBounce);
    }
    // Reached only by a value that is no enumerator; it is treated as linear.
    return t;
}

}  // namespace rs
