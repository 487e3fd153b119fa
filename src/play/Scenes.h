#pragma once
// Scene names the game loads, defined once.

#include <string>

namespace scenes {

inline constexpr const char* levelSelection = "menusence";
inline constexpr const char* mainMenu = "star";
inline constexpr const char* characterSelection = "chselection";
inline constexpr const char* credits = "newcredit";
inline constexpr const char* testScene = "TestScene";
// The second level list's own scene (`menucontroller`): its rooms return to it.
inline constexpr const char* secondLevelList = "challenges";
inline constexpr const char* clevel121 = "clevel121";
inline constexpr const char* clevel122 = "clevel122";
inline constexpr const char* demos[3] = {"demo16", "demo31", "demo46"};

inline std::string level(int n) { return "ilevel" + std::to_string(n); }           // 1 ... 120
inline std::string secondList(int n) { return "hlevel" + std::to_string(n); }      // 1 ... 24

}  // namespace scenes
