// The game binary: a replay presses menu buttons by pointer, keyboard and
// "click #id"; --record writes the presses as "click #id" (no pointer, no
// taken Submit), and playing the recording back ends in the same state.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "support/TestGame.h"

namespace {

std::string run(const std::string& args) {
    const std::string cmd = std::string(RS_EXECUTABLE) + " --headless --store :memory: --assets " RS_SOURCE_DIR
                            "/assets --scene " RS_FIXTURES "/ui-menu.json --print-state " + args + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}

std::string lineWith(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(RecordClicks, UiPressesAreRecordedAsClicksAndReplayTheSame) {
    rs::test::TestGame scratch;  // only for its temporary folder
    const std::string dir = scratch.tempDir(), replayA = dir + "/a.replay", replayB = dir + "/b.replay";
    std::ofstream(replayA) << "0.10 set <Pointer>/x 760\n"
                              "0.10 set <Pointer>/y 240\n"
                              "0.10 down <Pointer>/press\n"
                              "0.20 up <Pointer>/press\n"          // tap on "go": the panel slides in
                              "1.00 down <Keyboard>/rightArrow\n"  // select "back"
                              "1.05 up <Keyboard>/rightArrow\n"
                              "1.10 down <Keyboard>/enter\n"       // press it: the panel slides out
                              "1.20 up <Keyboard>/enter\n"
                              "2.00 click #go\n";                  // and in again
    const std::string first = run("--replay " + replayA + " --record " + replayB + " --seconds 3");
    const std::string panel = lineWith(first, "panel ");
    ASSERT_FALSE(panel.empty()) << first;
    EXPECT_NE(panel.find("position=0.0000,100.0000"), std::string::npos) << "the panel ends in: " << panel;

    const std::string recorded = slurp(replayB);
    // Each press at the time of the frame it happened in.
    std::vector<std::pair<double, std::string>> events;
    std::istringstream lines(recorded);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l[0] != '#') events.emplace_back(std::atof(l.c_str()), l.substr(l.find(' ') + 1));
    const std::vector<std::pair<double, std::string>> expect{{0.2, "click #go"},
                                                             {1.0, "down <Keyboard>/rightArrow"},
                                                             {1.05, "up <Keyboard>/rightArrow"},
                                                             {1.1, "click #back"},
                                                             {2.0, "click #go"}};
    ASSERT_EQ(events.size(), expect.size()) << recorded;
    for (size_t i = 0; i < expect.size(); ++i) {
        EXPECT_NEAR(events[i].first, expect[i].first, 1e-3) << recorded;
        EXPECT_EQ(events[i].second, expect[i].second) << recorded;
    }
    EXPECT_EQ(recorded.find("<Pointer>"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("<Keyboard>/enter"), std::string::npos) << "the taken Submit is the click\n" << recorded;

    const std::string second = run("--replay " + replayB + " --seconds 3");
    EXPECT_EQ(lineWith(second, "state-hash"), lineWith(first, "state-hash")) << first << "\n---\n" << second;
    EXPECT_FALSE(lineWith(first, "state-hash").empty());
}

}  // namespace
