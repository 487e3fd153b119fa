#pragma once
// The rollstomp command line.

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool help = false;
    bool listBehaviours = false;
    bool listComponents = false;
    bool printStore = false;
    bool printState = false;
    bool printFirstFrame = false;  // a line on stdout once the first frame is shown
    std::string scene = "star";
    std::optional<double> seconds;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    std::string replay, record, store, trace, screenshot;
    std::string assets;  // empty: found next to the executable or in the working directory
    uint32_t seed = 1;
    bool adPlaceholder = false;  // --ads placeholder|off (default off)
    int windowWidth = 1280, windowHeight = 720;  // --window WxH
};

// False with a message for anything malformed or unknown.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();
