/*
 * Gives each animation parameter name one shared constant, so that code setting a parameter does
 * not repeat the string. The text has to match the parameter's name in the animator exactly,
 * because a misspelt constant would still compile. Being inline, the constants can be included
 * from many source files without breaking the one-definition rule.
 */
#pragma once
// Names of the animation parameters behaviours set, defined once.

namespace anim {

inline constexpr const char* pstate = "pstate";
inline constexpr const char* fstate = "fstate";
inline constexpr const char* fadeout = "fadeout";
inline constexpr const char* zstate = "zstate";
inline constexpr const char* aspeed = "aspeed";
inline constexpr const char* state = "state";
inline constexpr const char* press = "press";
inline constexpr const char* pressunpress = "pressunpress";
inline constexpr const char* blueup = "blueup";
inline constexpr const char* redup = "redup";
inline constexpr const char* bstate = "bstate";
inline constexpr const char* nstate = "nstate";
inline constexpr const char* ostate = "ostate";
inline constexpr const char* rstate = "rstate";
inline constexpr const char* opo = "opo";
inline constexpr const char* bl1 = "bl1";
inline constexpr const char* boss1 = "boss1";
inline constexpr const char* hand = "hand";
inline constexpr const char* greenoff = "greenoff";
inline constexpr const char* redoff = "redoff";
inline constexpr const char* zlag = "zlag";
inline constexpr const char* cr = "cr";
inline constexpr const char* life = "life";

}  // namespace anim
