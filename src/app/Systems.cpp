#include "app/Systems.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Game.h"
#include "platform/input/Demo.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerBindings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Ads.h"
#include "platform/services/AppServices.h"
#include "platform/services/Links.h"
#include "platform/services/PlayerSettings.h"
#include "platform/ui/Notices.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiSystem.h"
#include "play/Keys.h"
#include "player/PlayerControls.h"

void installSystems(rs::Game& game) {
    // First: a demo's input reaches the devices before anything reads them. It keeps the
    // player's settings in force and nothing else of the store.
    game.addSystem(std::make_unique<rs::DemoPlayer>(
        game, std::vector<std::string>{keys::musicvolumedown, keys::effectsvolumedown, keys::fullscreen,
                                       keys::touchcontrols, keys::colourmarksoff}));
    game.addSystem(std::make_unique<rs::AudioSystem>(game));
    // The player's volumes, full screen and on-screen buttons, before anything plays or draws.
    game.addSystem(std::make_unique<rs::PlayerSettings>(
        game, rs::PlayerSettingsKeys{keys::musicvolumedown, keys::effectsvolumedown, keys::fullscreen, keys::touchcontrols}));
    game.addSystem(std::make_unique<rs::Ads>(game));
    game.addSystem(std::make_unique<rs::PhysicsWorld>(game));
    // The player's bindings listen for a key to choose before the UI sees it.
    game.addSystem(std::make_unique<rs::PlayerBindings>(game, playerControls()));
    // The UI reads its controls before play does, so a Submit it takes never jumps.
    game.addSystem(std::make_unique<rs::UiSystem>(game));
    game.addSystem(std::make_unique<rs::AnimationSystem>());
    game.addSystem(std::make_unique<rs::AppServices>(game));
    game.addSystem(std::make_unique<rs::Links>(game));
    // On-screen hold buttons press their controls before the actions read them.
    game.addSystem(std::make_unique<rs::TouchControlSystem>());
    // After the UI: actions read what the UI did not consume.
    game.addSystem(std::make_unique<rs::InputSystem>(game));
    // After the frame hooks: the view settles on the ball, then effects move on.
    game.addSystem(std::make_unique<rs::CameraSystem>());
    game.addSystem(std::make_unique<rs::ParticleSystem>());
    game.addSystem(std::make_unique<rs::Notices>(game));
}
