#pragma once
// An orthographic camera: it sees 2 x orthographicSize world units of height
// and aspect times that of width, centred on its entity. The view comes from
// the active camera tagged "MainCamera" (else any active camera); a level
// holds six and keeps the one of the chosen character.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class Camera final : public Component {
public:
    bool enabled = true;
    float orthographicSize = 5;
    float aspect = 16.0f / 9.0f;  // fixed, so a level plays the same in any window (letterboxed)
    Color background{0.53f, 0.75f, 0.92f, 1};

    void reflect(Reflect& r) override;
    void onBuilt() override;
    bool isEnabled() const { return enabled; }
    void setEnabled(bool e) { enabled = e; }
    // Visible size in world units.
    float viewHeight() const { return 2 * orthographicSize; }
    float viewWidth() const { return viewHeight() * aspect; }
};

// What the screen shows of the world.
struct View {
    Vec2 centre;
    float orthographicSize = 5;
    float aspect = 16.0f / 9.0f;
    Color background{0.53f, 0.75f, 0.92f, 1};
    const Camera* camera = nullptr;  // null: no camera in the scene, the default view
};

// The camera that renders now: the first active, enabled camera on an entity
// tagged "MainCamera", else the first active, enabled camera of any tag.
const Camera* activeCamera(const Game& game);
View currentView(const Game& game);

}  // namespace rs
