#include "platform/services/Ads.h"

#include <algorithm>

#include "platform/core/Game.h"

namespace rs {

void Ads::record(const std::string& request) {
    requests_.push_back(request);
    game_.trace().event("ad", request);
}

int Ads::count(const std::string& request) const {
    return int(std::count(requests_.begin(), requests_.end(), request));
}

Ads& ads(Game& game) {
    if (Ads* a = game.system<Ads>()) return *a;
    // A game assembled without one (a tool, a bare test) still gets a recorder.
    return game.addSystem(std::make_unique<Ads>(game));
}

}  // namespace rs
