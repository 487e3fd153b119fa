/*
 * Gives the entity tags names as compile-time constants, so that code which sets or compares a tag
 * shares one spelling. They are plain character pointers: compare them with a std::string, as
 * turnAtMarker does, because == between two pointers compares addresses and not text.
 */
#pragma once
// Every entity tag the game looks up or compares, defined once. Exact and case-sensitive.

namespace tags {

// The star pickups react only to this tag, and setPlayerPstate finds the ball by it.
inline constexpr const char* player = "p";
// Spelled like the registered class name; the spelling is part of the value.
inline constexpr const char* gameManager = "GameManger";
inline constexpr const char* mainCamera = "MainCamera";
inline constexpr const char* fadeController = "fadecontroller";
inline constexpr const char* respawn1 = "T1";
inline constexpr const char* respawn2 = "T2";
inline constexpr const char* reached1 = "cc1";
inline constexpr const char* reached2 = "cc2";
inline constexpr const char* pauseButton = "onpause";
inline constexpr const char* pauseMenu = "onpausemenu";
inline constexpr const char* soundOn = "son";
inline constexpr const char* soundOff = "soff";
// Names the side of the marker, not the new direction: turnAtMarker sets `mu` on "l" and `mn` on
// "r".
inline constexpr const char* turnLeft = "l";
inline constexpr const char* turnRight = "r";
inline constexpr const char* boundLeft = "lb";
inline constexpr const char* boundRight = "rb";
inline constexpr const char* shuttleEnd1 = "e1";
inline constexpr const char* shuttleEnd2 = "e2";
inline constexpr const char* bomb = "bomb";
inline constexpr const char* box = "box";
inline constexpr const char* zombie = "zom";
inline constexpr const char* breakableBlock = "dblock";
inline constexpr const char* bombCounterZone = "bcounter";
inline constexpr const char* timerCircle = "timercircle";
inline constexpr const char* blastCircle = "bcircule";
inline constexpr const char* fireCircle = "fcircle";
inline constexpr const char* threeLife = "threelife";
inline constexpr const char* wtag = "wtag";
inline constexpr const char* boss1 = "boss1";
// Zone tags differ from the block tags below by a final "t", so matching by prefix would take
// "bluet" for "blue".
inline constexpr const char* blueZone = "bluet";
inline constexpr const char* redZone = "redt";
inline constexpr const char* yellowZone = "yellowt";
inline constexpr const char* blueBlock = "blue";
inline constexpr const char* redBlock = "red";
inline constexpr const char* orangeBlock = "orange";
inline constexpr const char* chaserStop1 = "oo";
inline constexpr const char* chaserStop2 = "rr";
inline constexpr const char* chaserStop3 = "bbb";
inline constexpr const char* adsObject = "adsobject";
inline constexpr const char* music = "music";
inline constexpr const char* music1 = "music1";
inline constexpr const char* page1 = "o11";
inline constexpr const char* page2 = "o22";

}  // namespace tags
