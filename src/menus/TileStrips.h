#pragma once
// Endless background strips: tiles that leave the camera's view on one side are
// moved past the last tile on the other, so a few tiles cover any distance.
// `ScrollingBackground` and `ScrollingBackground1` move their tiles against the
// ball's rolling (`newX`), on a 0.02 s timer or every frame; `ScrollingBackground123`
// drifts them steadily in a fixed direction (clouds). Tiles are sprites, usually
// children of the camera, so a strip that moves slower than the ground reads as far.
//
// A level's camera and ball are switched on by the level manager after the strips
// have started, so a strip looks for each again every pass until it has it.

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Lookup.h"
#include "platform/data/Family.h"
#include "platform/render/Sprite.h"

class CatControl;

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

struct StripRow {
    enum class Pace { Timer, EveryFrame };
    enum class Drive { Ball, Drift };
    Pace pace = Pace::EveryFrame;
    Drive drive = Drive::Ball;
    bool setUpOnCreation = true;  // the camera (and ball) are taken on creation, else on start
    bool showsPlayerSpeed = false;
};

class TileStrip : public rs::Behaviour {
public:
    using Row = StripRow;

    std::vector<rs::Ref<rs::Sprite>> sprites;  // the tiles
    float Speed = 1;
    rs::Ref<rs::Camera> cam;
    float widthCamera = 0, heightCamera = 0;  // the view in world units
    rs::Ref<rs::Entity> p;                    // ball-driven strips: the ball
    rs::Ref<CatControl> playerscript;         // and its controller
    float playerspeed = 0;                    // `ScrollingBackground1`: the ball's newX this frame
    Direction Dir = Direction::Right;         // `ScrollingBackground123`

    void reflect(rs::Reflect& r) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // One pass over the tiles (the timer or the frame runs it); `dt` is the frame's time.
    void pass(float dt);

protected:
    explicit TileStrip(const StripRow& row) : row_(row) {}

private:
    rs::Sequence DelaySomething1();  // the timed strip: find the ball, then scroll every 0.02 s
    bool takeCamera();
    void findBall();
    void ballPass(float dt);
    void driftPass(float dt);

    enum class Exit { Left, Right, Top, Bottom };
    void slideTiles(Exit exit, rs::Vec3 move);
    // Moves tile `index` past the farthest tile on the other side once it has left the
    // view this way; `move` is what every tile moves in this pass.
    void recycle(size_t index, Exit exit, rs::Vec3 move, rs::Vec2 camAt);

    const StripRow& row_;
    rs::Lookup<rs::Camera> cameraLookup_{"MainCamera"};
    rs::Lookup<rs::Entity> ballLookup_{"p"};
};

class ScrollingBackground final : public rs::Member<TileStrip, ScrollingBackground> {};
class ScrollingBackground1 final : public rs::Member<TileStrip, ScrollingBackground1> {};
class ScrollingBackground123 final : public rs::Member<TileStrip, ScrollingBackground123> {};

extern const rs::Family<TileStrip> tileStrips;
