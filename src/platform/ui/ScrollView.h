#pragma once
// A scrolling area: `content` moves behind `viewport` (this entity unless
// given) so that the normalized position picks which part shows:
// y 1 shows the top of the content, 0 its bottom; x 0 its left edge, 1 its
// right. Dragging with the pointer scrolls it. Content no taller (wider) than
// the viewport stays at the top (left) whatever the position says.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rs {

class Entity;

class ScrollView final : public Component {
public:
    Ref<Entity> content;
    Ref<Entity> viewport;
    bool horizontal = false;
    bool vertical = true;
    Vec2 normalizedPosition{0, 1};

    void reflect(Reflect& r) override;
    void onActivated() override;
    void onDeactivated() override;

    // Clamped to 0..1; the content follows at once.
    void setNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition.y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition.x, y}); }
    float horizontalNormalizedPosition() const { return normalizedPosition.x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition.y}); }

    const Entity* viewportEntity() const;
    // Places the content for the current position (the UI system does it every frame).
    void apply();
    // A pointer drag of `delta` canvas units: the content follows the pointer.
    void dragBy(Vec2 delta);

private:
    // How far the content can travel beyond the viewport, in canvas units.
    Vec2 travel() const;
};

}  // namespace rs
