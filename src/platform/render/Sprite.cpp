#include "platform/render/Sprite.h"

#include "platform/core/Entity.h"
#include "platform/core/Reflect.h"

namespace rs {

void Sprite::reflect(Reflect& r) {
    r("shape", shape, {"circle", "box", "roundedbox", "polygon", "star", "heart", "flag", "text"});
    r("color", color)("size", size)("flipX", flipX)("visible", visible)("order", order)("face", face)("points", points);
}

void Sprite::draw(DrawList& list) const {
    if (!visible) return;
    const Transform& t = entity().transform();
    DrawCommand c;
    c.shape = shape;
    c.position = t.position().xy();
    c.rotation = t.rotation();
    Vec2 s = t.worldScale();
    c.size = {size.x * s.x, size.y * s.y};
    c.color = color;
    c.flipX = flipX;
    c.order = order;
    c.points = points;
    c.face = face;
    c.source = this;
    list.add(std::move(c));
}

Vec2 Sprite::boundsCentre() const { return entity().transform().position().xy(); }

Vec2 Sprite::boundsSize() const {
    Vec2 s = entity().transform().worldScale();
    return {size.x * s.x, size.y * s.y};
}

}  // namespace rs
