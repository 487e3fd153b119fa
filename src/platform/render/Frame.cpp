/*
 * Builds one frame's command list from scratch: the drawing components of live, active entities
 * add first, the game-wide overlays next, and one sort then settles the drawing order.
 */
#include "platform/render/Frame.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/input/Demo.h"
#include "platform/services/Ads.h"
#include "platform/ui/Notices.h"

namespace rs {

void collectFrame(Game& game, DrawList& list) {
    list.clear();
    for (const auto& e : game.scene().entities()) {
        if (!e->lifetime().alive() || !e->activeInHierarchy() || e->pendingDestroy()) continue;
        for (const auto& c : e->components())
            if (auto* d = dynamic_cast<const Drawable*>(c.get()); d && c->lifetime().alive()) d->draw(list);
    }
    // The demo's banner, the notices and the ad placeholder belong to no entity: they draw
    // over every canvas.
    if (const DemoPlayer* demo = game.system<DemoPlayer>()) demo->draw(list);
    if (const Notices* n = game.system<Notices>()) n->draw(list);
    if (const Ads* ads = game.system<Ads>()) ads->draw(list);
    // The sort has to be stable and come last: overlays were added after the entities, so at an
    // equal order they stay on top.
    std::stable_sort(list.commands().begin(), list.commands().end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.space != b.space) return a.space == Space::World;
        return a.order < b.order;
    });
}

}  // namespace rs
