/*
 * Plays a level's clear replay twice in headless child runs of the game and turns what they leave
 * behind into faults. Each run is boiled down to a Run, built from two sources: the event trace
 * written to a file, and the store and state hash printed on standard output. The first run is
 * judged on its exit code, errors, completion and rating, while the second serves only to compare
 * state hashes.
 */
#include "app/levels/ReplayCheck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Command.h"

namespace levels {

namespace {

struct Run {
    int code = -1;
    std::string out;
    std::string hash;
    std::string completed;  // the level key of the "level-complete" event, empty without one
    std::vector<std::string> errorsBefore;
    std::string rating;     // the store's value of that key
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

Run play(const Level& level, const std::string& assets, const std::string& trace) {
    Run r;
    r.code = rs::test::runCommand(std::string(RS_EXECUTABLE) + " --headless --assets " + quoted(assets) + " --scene " +
                                      quoted(level.document) + " --replay " + quoted(level.replay) +
                                      " --store :memory: --print-store --print-state --trace " + quoted(trace),
                                  &r.out);
    // A trace line reads as time, kind and the rest: "12.5 level-complete level3" gives kind
    // "level-complete" and detail "level3".
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string time, kind, detail;
        words >> time >> kind;
        std::getline(words >> std::ws, detail);
        // Only the first completion counts. An empty detail gets a placeholder, because an empty
        // completed means that the exit was not reached.
        if (kind == "level-complete" && r.completed.empty()) r.completed = detail.empty() ? "(empty levelnumber)" : detail;
        if ((kind == "error" || kind == "warning") && r.completed.empty()) r.errorsBefore.push_back(line);
    }
    // Read after the trace, since the rating is looked up by the key found there. With completed
    // "level3" the line "level3=3" gives "3"; the "=" in the prefix keeps "level31=2" from
    // matching.
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("state-hash ", 0) == 0) r.hash = line.substr(11);
        if (!r.completed.empty() && line.rfind(r.completed + "=", 0) == 0) r.rating = line.substr(r.completed.size() + 1);
    }
    return r;
}

}  // namespace

std::vector<Fault> checkClearReplay(const Level& level, const std::string& assets) {
    std::vector<Fault> faults;
    auto fault = [&](std::string message) { faults.push_back({level.name, "", rule::replay, std::move(message)}); };
    if (!std::filesystem::exists(level.replay)) {
        fault("the level has no clear replay (" + level.replay + ")");
        return faults;
    }
    // mkdtemp replaces the six X's in place, so from here on dir holds the real folder name.
    std::string dir = (std::filesystem::temp_directory_path() / "rollstomp-replay-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        fault("no temporary folder for the trace");
        return faults;
    }
    const Run first = play(level, assets, dir + "/first.txt");
    const Run second = play(level, assets, dir + "/second.txt");
    // Both traces are already in memory, so the folder goes before the checks and no return below
    // leaves it behind.
    std::filesystem::remove_all(dir);
    if (first.code != 0) {
        fault("the replay run ended with code " + std::to_string(first.code) + ":\n" + first.out);
        return faults;
    }
    for (const std::string& e : first.errorsBefore) fault("before the exit: " + e);
    if (first.completed.empty())
        fault("the replay never reaches the exit (" + level.replay + ")");
    else if (first.rating != "3")
        fault("the replay rates the level " + (first.rating.empty() ? std::string("nothing") : first.rating) + " (" +
              first.completed + "), not 3; write it again with tools/replaybot.py from its plan");
    // An empty hash is a fault by itself; otherwise two runs that print none would pass as equal.
    if (first.hash.empty() || first.hash != second.hash) fault("a second run of the replay ends in another state");
    return faults;
}

}  // namespace levels
