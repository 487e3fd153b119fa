#include "menus/TileStrips.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "player/CatControl.h"

namespace {
constexpr double kFindBallAfter = 0.2;
constexpr double kTimerPass = 0.02;
using Pace = StripRow::Pace;
using Drive = StripRow::Drive;
}  // namespace

const rs::Family<TileStrip> tileStrips{
    RS_MEMBER(ScrollingBackground, {.pace = Pace::Timer, .setUpOnCreation = false}),
    RS_MEMBER(ScrollingBackground1, {.showsPlayerSpeed = true}),
    RS_MEMBER(ScrollingBackground123, {.drive = Drive::Drift}),
};

void TileStrip::reflect(rs::Reflect& r) {
    RS_FIELDS(r, sprites, Speed, cam, widthCamera, heightCamera);
    if (row_.drive == Drive::Ball) RS_FIELDS(r, p, playerscript);
    if (row_.showsPlayerSpeed) RS_FIELDS(r, playerspeed);
    if (row_.drive == Drive::Drift) r("Dir", Dir, {"Up", "Down", "Left", "Right"});
}

void TileStrip::onCreate() {
    if (!row_.setUpOnCreation) return;
    takeCamera();
    if (row_.drive == Drive::Ball) findBall();
}

void TileStrip::onStart() {
    if (row_.setUpOnCreation) return;
    takeCamera();
    if (row_.pace == Pace::Timer) run(DelaySomething1());
}

rs::Sequence TileStrip::DelaySomething1() {
    co_await wait(kFindBallAfter);
    findBall();
    for (;;) {
        pass(game().time().deltaTime);
        co_await wait(kTimerPass);
    }
}

void TileStrip::onFrame() {
    if (row_.pace == Pace::EveryFrame) pass(game().time().deltaTime);
}

bool TileStrip::takeCamera() {
    if (!cam) cam.reset(cameraLookup_.get(game()));
    if (!cam) return false;
    heightCamera = cam->viewHeight();
    widthCamera = cam->viewWidth();
    return true;
}

void TileStrip::findBall() {
    if (playerscript) return;
    p.reset(ballLookup_.get(game()));
    playerscript.reset(p ? p->get<CatControl>() : nullptr);
}

void TileStrip::pass(float dt) {
    if (!cam && !takeCamera()) return;
    if (row_.drive == Drive::Drift)
        driftPass(dt);
    else
        ballPass(dt);
}

void TileStrip::ballPass(float dt) {
    findBall();
    const float newX = playerscript ? playerscript->newX : 0.0f;
    if (row_.showsPlayerSpeed) playerspeed = newX;
    if (newX == 0) return;  // a ball standing still moves nothing and recycles nothing
    slideTiles(newX > 0 ? Exit::Left : Exit::Right, {-dt * newX * Speed, 0, 0});
}

void TileStrip::driftPass(float dt) {
    const float d = dt * Speed;
    switch (Dir) {
        case Direction::Up: slideTiles(Exit::Top, {0, d, 0}); break;
        case Direction::Down: slideTiles(Exit::Bottom, {0, -d, 0}); break;
        case Direction::Left: slideTiles(Exit::Left, {-d, 0, 0}); break;
        case Direction::Right: slideTiles(Exit::Right, {d, 0, 0}); break;
    }
}

namespace {
// A move in the world as a move of the local position of a child of `parent` (tiles share
// their strip as parent, so this is worked out once a pass, not once a tile).
rs::Vec3 inParentSpace(const rs::Transform* parent, rs::Vec3 move) {
    if (!parent) return move;
    const rs::Vec2 from = parent->position().xy();
    const rs::Vec2 local = parent->toLocal(from + move.xy()) - parent->toLocal(from);
    return {local.x, local.y, move.z};
}
}  // namespace

// Each tile in list order: recycled if it has left the view, then moved.
void TileStrip::slideTiles(Exit exit, rs::Vec3 move) {
    const rs::Vec2 camAt = cam->entity().transform().position().xy();
    const rs::Transform* parent = nullptr;
    rs::Vec3 localMove = move;
    bool known = false;
    for (size_t i = 0; i < sprites.size(); ++i) {
        rs::Sprite* tile = sprites[i].get();
        if (!tile) continue;
        recycle(i, exit, move, camAt);
        rs::Transform& t = tile->entity().transform();
        if (!known || t.parent() != parent) {
            parent = t.parent();
            localMove = inParentSpace(parent, move);
            known = true;
        }
        t.setLocalPosition(t.localPosition + localMove);
    }
}

void TileStrip::recycle(size_t index, Exit exit, rs::Vec3 move, rs::Vec2 camAt) {
    rs::Sprite& tile = *sprites[index];
    const rs::Vec2 c = camAt;
    const rs::Vec2 at = tile.boundsCentre(), size = tile.boundsSize();
    const float halfW = widthCamera / 2, halfH = heightCamera / 2;
    bool gone = false;
    switch (exit) {
        case Exit::Left: gone = at.x + size.x / 2 < c.x - halfW; break;
        case Exit::Right: gone = at.x - size.x / 2 > c.x + halfW; break;
        case Exit::Top: gone = at.y - size.y / 2 > c.y + halfH; break;
        case Exit::Bottom: gone = at.y + size.y / 2 < c.y - halfH; break;
    }
    if (!gone) return;

    // The farthest tile the other way: the first of the list, then a later one only when
    // strictly farther; the leaving tile takes part (alone in its strip, it is its own).
    auto key = [exit](rs::Vec2 centre) {
        switch (exit) {
            case Exit::Left: return centre.x;    // largest x
            case Exit::Right: return -centre.x;  // smallest x
            case Exit::Top: return -centre.y;    // smallest y
            case Exit::Bottom: return centre.y;  // largest y
        }
        return 0.0f;
    };
    size_t far = sprites.size();
    float farKey = 0;
    for (size_t k = 0; k < sprites.size(); ++k) {
        const rs::Sprite* s = sprites[k].get();
        if (!s) continue;
        const float v = key(s->boundsCentre());
        if (far == sprites.size() || v > farKey) far = k, farKey = v;
    }
    const rs::Vec2 fc = sprites[far]->boundsCentre(), fs = sprites[far]->boundsSize();
    rs::Vec2 target;
    switch (exit) {
        case Exit::Left: target = {fc.x + fs.x / 2 + size.x / 2, fc.y}; break;
        case Exit::Right: target = {fc.x - fs.x / 2 - size.x / 2, fc.y}; break;
        case Exit::Top: target = {fc.x, fc.y - fs.y / 2 - size.y / 2}; break;
        case Exit::Bottom: target = {fc.x, fc.y + fs.y / 2 + size.y / 2}; break;
    }
    // A tile placed beside one that has already moved in this pass would move twice and
    // overlap it a little more at every recycling, until the strip no longer covers the view.
    if (far < index) target = target - move.xy();
    // The tile's bounds centre lands there (its position, for a tile drawn about its
    // origin), on the plane z = 0.
    rs::Transform& t = tile.entity().transform();
    const rs::Vec2 pos = t.position().xy() + (target - at);
    t.setPosition({pos.x, pos.y, 0});
}
