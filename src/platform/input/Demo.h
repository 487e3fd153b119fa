#pragma once
// A demo: the game plays a level by itself from a clear replay and goes back to the
// level selection when a key, button or tap comes, when the level ends (whatever it
// would load next) or when the replay has run out. Nothing it does is kept: the store
// plays on a scratch copy with only the player's settings in it (the replay was
// written on a fresh store), given back untouched at the end.
//
// A demo scene holds one `DemoScene`:
//   {"type": "DemoScene", "level": "ilevel16", "replay": "ilevel16-clear"}
// which starts the one `DemoPlayer` (a system) with its level and assets/replays/NAME.replay.
// The replay's events reach the devices as `--replay`'s do, timed from the level's start,
// while the window's own input is only watched for the press that ends the demo.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/core/System.h"
#include "platform/input/Devices.h"
#include "platform/input/Replay.h"
#include "platform/render/DrawList.h"

namespace rs {

class DemoScene final : public Behaviour {
public:
    std::string level;   // the scene to play
    std::string replay;  // a file name in assets/replays, without ".replay"

    void reflect(Reflect& r) override { RS_FIELDS(r, level, replay); }
    void onStart() override;
};

class DemoPlayer final : public System, public Drawable {
public:
    // After the last event the ball is left this long to finish before the demo gives up.
    static constexpr double kRunOutSeconds = 8;

    // `keptKeys`: the player's settings, which stay in force during a demo.
    DemoPlayer(Game& game, std::vector<std::string> keptKeys);

    // `where` names the scene, entity and component asking, for messages.
    void start(const std::string& level, const std::string& replayName, const std::string& where);
    bool playing() const { return state_ != State::Off; }
    // Where the window's events go: the game's devices, or during a demo a set only watched.
    Devices& playerInput();

    void beginFrame(Game&) override;
    void endFrame(Game&) override;
    void redirectLoad(Game&, std::string& target) override;
    void sceneLoaded(Game&) override;
    void sceneLoadFailed(Game&, const std::string& scene, const std::string& error) override;
    void suspending(Game&) override;
    void draw(DrawList& list) const override;  // the banner telling how to leave

private:
    enum class State { Off, Starting, Playing };
    // Gives the store and the devices back; `back` also asks for the level selection.
    void finish(bool back);
    void refuse(const std::string& message);
    bool playerPressed();

    Game& game_;
    std::vector<std::string> kept_;
    State state_ = State::Off;
    std::string level_;
    Replay replay_;
    double start_ = 0, frameStart_ = 0;  // unscaled times
    bool returning_ = false;
    std::unique_ptr<Devices> watched_;
};

// The game's demo player, if it has one.
DemoPlayer* demoPlayer(Game& game);
// Where a backend writes the player's input: the demo player's watched set or the game's devices.
Devices& playerInput(Game& game);

}  // namespace rs
