#pragma once
// The content rules every level scene meets, checked on one load of the scene.
// Each broken rule is a Fault that names the scene, the entity and the rule;
// docs/levels.md lists the rules.

#include <optional>
#include <string>
#include <vector>

#include "app/levels/RuleBook.h"

namespace rs::test {
class TestGame;
}

namespace levels {

namespace rule {
inline const char* const buildList = "build list";
inline const char* const loads = "loads";
inline const char* const manager = "level manager";
inline const char* const number = "level number";
inline const char* const exit = "exit";
inline const char* const characters = "characters";
inline const char* const stars = "stars";
inline const char* const checkpoints = "checkpoints";
inline const char* const references = "references";
inline const char* const hudBand = "HUD band";
inline const char* const texts = "texts";
inline const char* const music = "music";
inline const char* const background = "background";
inline const char* const replay = "clear replay";
}  // namespace rule

struct Fault {
    std::string scene, entity, rule, message;
};
// "ilevel3: entity 'z1': references: ..." (no entity part for a rule of the whole level).
std::string describe(const Fault& f);

struct Level {
    std::string name;           // as in the build list; names it in messages
    std::string document;       // a scene name under assets/scenes, or a path
    std::string replay;         // its clear replay
    std::optional<int> number;  // numbered levels: the manager's levelnumber is "level" + number
};

// "ilevel", "hlevel" or "clevel" followed by a number.
bool isLevelScene(const std::string& scene);
// A level as shipped: assets/scenes/NAME.json with assets/replays/NAME-clear.replay;
// "ilevel7" and "clevel121" are numbered 7 and 121, the second list ("hlevel") is not.
Level shippedLevel(const std::string& scene, const std::string& assets);
// The build list's scenes, in order; empty (with the message) when it cannot be read.
std::vector<std::string> buildList(const std::string& assets, std::string* error);
// Every level scene of the build list, then any level file in assets/scenes it lacks.
std::vector<std::string> levelScenes(const std::string& assets);

// Loads the level into `game` (once) and checks every rule but the clear replay's.
std::vector<Fault> checkLevel(rs::test::TestGame& game, const Level& level, const RuleBook& book,
                              const std::vector<std::string>& buildList);

}  // namespace levels
