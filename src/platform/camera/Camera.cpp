/*
 * Checks a camera's settings when it is built, picks the camera that renders and copies its
 * settings into a View. The choice is made afresh on each call, so disabling a camera or
 * deactivating its entity takes effect at the next one.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace rs {

void Camera::reflect(Reflect& r) {
    r("enabled", enabled)("orthographicSize", orthographicSize)("aspect", aspect)("background", background);
}

// The negated comparisons also catch NaN, which a plain `<= 0` would let through; infinity needs
// the separate check.
void Camera::onBuilt() {
    // A view of no size cannot be drawn; fall back to the defaults and say so.
    if (!(orthographicSize > 0) || !std::isfinite(orthographicSize)) {
        game().log().warn("entity '" + entity().id() + "': Camera.orthographicSize must be above 0; using 5");
        orthographicSize = 5;
    }
    if (!(aspect > 0) || !std::isfinite(aspect)) {
        game().log().warn("entity '" + entity().id() + "': Camera.aspect must be above 0; using 16:9");
        aspect = 16.0f / 9.0f;
    }
}

const Camera* activeCamera(const Game& game) {
    auto usable = [](const Entity& e, const Camera*& out) {
        if (!e.activeInHierarchy() || e.pendingDestroy()) return false;
        for (const auto& c : e.components())
            if (auto* cam = dynamic_cast<const Camera*>(c.get()); cam && cam->enabled && c->lifetime().alive()) {
                out = cam;
                return true;
            }
        return false;
    };
    // The tagged cameras are all tried before the whole scene is searched, so an untagged camera
    // earlier in the scene does not win over a usable tagged one.
    const Camera* found = nullptr;
    for (Entity* e : game.findAllTagged("MainCamera"))
        if (usable(*e, found)) return found;
    for (const auto& e : game.scene().entities())
        if (e->lifetime().alive() && usable(*e, found)) return found;
    return nullptr;
}

// Without a usable camera the View keeps its default values and a null camera.
View currentView(const Game& game) {
    View v;
    if (const Camera* cam = activeCamera(game)) {
        v.camera = cam;
        v.centre = cam->entity().transform().position().xy();
        v.orthographicSize = cam->orthographicSize;
        v.aspect = cam->aspect;
        v.background = cam->background;
    }
    return v;
}

}  // namespace rs
