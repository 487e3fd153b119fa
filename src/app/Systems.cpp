#include "app/Systems.h"

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/core/Game.h"
#include "platform/services/Ads.h"

void installSystems(rs::Game& game) {
    game.addSystem(std::make_unique<rs::AudioSystem>(game));
    game.addSystem(std::make_unique<rs::Ads>(game));
}
