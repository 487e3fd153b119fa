#pragma once
// Every progress-store key the game reads or writes, defined once.

#include <string>

namespace keys {

// The current attempt.
inline constexpr const char* life1 = "life1";
inline constexpr const char* star = "star";
inline constexpr const char* checkpointvalue = "checkpointvalue";
inline constexpr const char* counterc1 = "counterc1";
inline constexpr const char* counterc2 = "counterc2";

// Progression and lives. Level ratings are "level1" ... "level120" (levelKey).
inline constexpr const char* totallives = "totallives";
inline constexpr const char* selection = "selection";
inline constexpr const char* totalstarnew = "totalstarnew";
inline constexpr const char* isshowads = "isshowads";
inline std::string levelKey(int n) { return "level" + std::to_string(n); }
// A level's best time in milliseconds of game time, 0 until it is first finished: its rating
// key followed by "besttime" ("level7besttime").
inline std::string bestTimeKey(const std::string& levelnumber) { return levelnumber + "besttime"; }
// The milliseconds an attempt had taken when it last restarted at a checkpoint (the time goes on from there).
inline constexpr const char* attempttime = "attempttime";

// Menus and sound.
inline constexpr const char* levelselection = "levelselection";
inline constexpr const char* tarnel = "tarnel";
inline constexpr const char* vimdo = "vimdo";
inline constexpr const char* ins[4] = {"ins", "ins1", "ins2", "ins3"};
inline constexpr const char* created[4] = {"created", "created1", "created2", "created3"};
inline constexpr const char* mmute = "mmute";

// The player's controls (PlayerControls.cpp): the chosen control's number, 0 for the default.
inline constexpr const char* keyrollleft = "keyrollleft";
inline constexpr const char* keyrollright = "keyrollright";
inline constexpr const char* keyjump = "keyjump";
inline constexpr const char* keypause = "keypause";
inline constexpr const char* padrollleft = "padrollleft";
inline constexpr const char* padrollright = "padrollright";
inline constexpr const char* padjump = "padjump";
inline constexpr const char* padpause = "padpause";

// The player's settings (PlayerSettings.h); 0, what a key never written reads, is the default.
inline constexpr const char* musicvolumedown = "musicvolumedown";      // tenths below full volume, 0..10
inline constexpr const char* effectsvolumedown = "effectsvolumedown";  // the same for sound effects
inline constexpr const char* fullscreen = "fullscreen";                // 1 full screen
inline constexpr const char* touchcontrols = "touchcontrols";          // 0 automatic, 1 on, 2 off
inline constexpr const char* colourmarksoff = "colourmarksoff";        // 1 hides the colour enemies' marks

// Fight counters.
inline constexpr const char* counterboss1 = "counterboss1";
inline constexpr const char* colorboss = "colorboss";
inline constexpr const char* boss3counter = "boss3counter";
inline constexpr const char* boss4counter = "boss4counter";
inline constexpr const char* zhcounter = "zhcounter";
inline constexpr const char* lagcounternew = "lagcounternew";
inline constexpr const char* mylagcounter = "mylagcounter";
inline constexpr const char* bombcounter1 = "bombcounter1";

// Contact-direction flags of the store-reading enemies.
inline constexpr const char* isground = "isground";
inline constexpr const char* leftforce = "leftforce";
inline constexpr const char* rightforce = "rightforce";

// Written at a fight's end and never read.
inline constexpr const char* level12score = "level12score";
inline constexpr const char* level24score = "level24score";
inline constexpr const char* level36score = "level36score";
inline constexpr const char* level48score = "level48score";
inline constexpr const char* level15abc = "level15abc";
inline constexpr const char* level30abc = "level30abc";
inline constexpr const char* level45abc = "level45abc";
inline constexpr const char* stopit = "stopit";

}  // namespace keys
