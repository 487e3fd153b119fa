#pragma once
// What the level content check knows about behaviours and levels, read from
// tools/levels/level-rules.json (the level table tool reads the same file).

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rs {
class Component;
class Registry;
}  // namespace rs

namespace levels {

inline const char* const kRuleBookFile = "tools/levels/level-rules.json";

// One behaviour's row: what a level must give it for it to work at run time.
struct BehaviourNeeds {
    std::string kind;                // "enemy", "mechanism", "hazard"...: the level table's columns
    std::vector<std::string> set;    // fields that must be filled (references, templates, clips, strings, lists, layers)
    std::vector<std::string> tags;   // tags the level must hold an entity of
    bool patrol = false;             // walks between an "l" marker on its left and an "r" on its right
};

struct RuleBook {
    std::map<std::string, BehaviourNeeds> behaviours;
    std::map<std::string, int> fewerStarPickups;  // a fight whose award gives the stars: its pickups

    // False, with a message naming the file and the entry, when the file is unreadable or malformed.
    static bool load(const std::string& path, RuleBook& out, std::string* error);
    // Rows that name a behaviour the registry does not know or a field that cannot be required.
    std::vector<std::string> mistakes(const rs::Registry& registry) const;
};

// Whether a field of `c` named `field` is filled: found is false when it has no such field,
// fillable false when the field is a number, a flag or a vector (always "set").
struct FieldState {
    bool found = false, fillable = false, filled = false;
};
FieldState fieldState(rs::Component& c, const std::string& field);

// The tags that the templates named by the fields of `c` bring (roots and children): what it may spawn.
std::set<std::string> spawnedTags(rs::Component& c);

}  // namespace levels
