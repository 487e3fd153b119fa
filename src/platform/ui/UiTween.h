#pragma once
// Slides a panel in and out and grows it in, on unscaled time (so it works
// while the game is paused). Positions are the entity's local position (its
// offset from its anchor under a UiRect); scales its local scale.
//   move in:  from `outPosition` to `inPosition` over `moveInTime`
//   move out: from `inPosition` to `outPosition` over `moveOutTime`
//   scale in: from `scaleFrom` to `scaleTo` over `scaleTime`
// Called while a tween of the same kind runs, a tween restarts from where the
// panel is now. A move asked of a panel already resting at its end does nothing.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Easing.h"

namespace rs {

class UiTween final : public Component {
public:
    Vec2 inPosition;
    Vec2 outPosition;
    float moveInTime = 0.5f;
    float moveOutTime = 0.5f;
    Ease moveInEase = Ease::OutQuad;
    Ease moveOutEase = Ease::InQuad;
    Vec2 scaleFrom{0, 0};
    Vec2 scaleTo{1, 1};
    float scaleTime = 0.3f;
    Ease scaleEase = Ease::OutBack;

    void reflect(Reflect& r) override;

    void moveIn();
    void moveOut();
    void scaleIn();
    bool moving() const { return move_.on; }
    bool scaling() const { return scale_.on; }
    bool running() const { return move_.on || scale_.on; }

    // Applies the tweens at unscaled time `now` (the UI system calls it each frame).
    void advance(double now);

private:
    struct Track {
        bool on = false;
        Vec2 from, to;
        double start = 0;
        float duration = 0;
        Ease curve = Ease::Linear;
        Vec2 at(double now) const;
        bool done(double now) const { return now - start >= duration - 1e-9; }
    };
    void startMove(Vec2 from, Vec2 to, float duration, Ease curve);
    Vec2 position() const;
    void setPosition(Vec2 p);
    void setScale(Vec2 s);

    Track move_, scale_;
};

}  // namespace rs
