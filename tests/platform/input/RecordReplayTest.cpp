// A run recorded with --record plays back to the same state: the recording
// says what reached the controls, in the frames it reached them.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "platform/input/Replay.h"

namespace {

// Runs the game executable as a child process and compares what it prints, and also reads replay
// files in-process through the parser. A hand-written replay is played and recorded, that
// recording is played and recorded again, and the printed state and the three event lists must
// agree. A second group of cases feeds the parser bad times and expects an exact complaint.
// Standard error is merged into the captured text, so a failing run shows its own messages in the
// test output.
std::string run(const std::string& args) {
    const std::string cmd = std::string(RS_EXECUTABLE) + " --headless --store :memory: --print-state " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << cmd << "\n" << out;
    return out;
}

// Cuts from the first occurrence of the given start to the end of that line, or to the end of the
// text if no newline follows. When nothing matches, the result names what was sought, so a failed
// comparison explains itself.
std::string line(const std::string& out, const std::string& start) {
    const auto at = out.find(start);
    if (at == std::string::npos) return "(no " + start + ")";
    return out.substr(at, out.find('\n', at) - at);
}

// The frame (0-based) before which an event of this time applies, with the runner's clock.
int frameOf(double t, double dt = 1.0 / 60) {
    // Adds up frame lengths as a running clock does; the small tolerance keeps rounding in that
    // sum from pushing an event on a frame boundary one frame later. With t = 0.31, 18/60 = 0.3 is
    // too early and 19/60 = 0.3167 is not, so the result is 19.
    double now = 0;
    int k = 0;
    while (now < t - 1e-7) now += dt, ++k;
    return k;
}

}  // namespace

TEST(RecordReplay, ARecordingPlaysBackToTheSameState) {
    // Hand-written times between frames and a stick value a short decimal cannot hold.
    const std::string original = testing::TempDir() + "/original.replay";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // child process opens it.
    std::ofstream(original) << "0.31 down <Keyboard>/rightArrow\n"
                               "1.234 set <Gamepad>/leftStick/x -0.123456789\n"
                               "2.5051 down <Keyboard>/space\n"
                               "2.61 up <Keyboard>/space\n"
                               "3.0 up <Keyboard>/rightArrow\n"
                               "3.1 down left\n"
                               "3.45 up left\n";
    const std::string recorded = testing::TempDir() + "/recorded.replay";
    const std::string again = testing::TempDir() + "/again.replay";
    const std::string scene = "--scene TestScene --seconds 5 ";

    const std::string a = run(scene + "--replay " + original + " --record " + recorded);
    // The second run plays the first run's recording and records it again, which shows whether
    // repeated recording drifts.
    const std::string b = run(scene + "--replay " + recorded + " --record " + again);
    EXPECT_EQ(line(a, "state-hash"), line(b, "state-hash"));
    EXPECT_EQ(line(a, "ball "), line(b, "ball "));
    EXPECT_NE(line(a, "ball "), line(run(scene), "ball ")) << "the input made a difference";

    rs::Replay first, second, third;
    std::string err;
    ASSERT_TRUE(first.load(original, &err)) << err;
    ASSERT_TRUE(second.load(recorded, &err)) << err;
    ASSERT_TRUE(third.load(again, &err)) << err;
    // The sizes must match before the loop indexes both lists by the same i.
    ASSERT_EQ(second.events().size(), first.events().size());
    for (size_t i = 0; i < first.events().size(); ++i) {
        const rs::ReplayEvent &x = first.events()[i], &y = second.events()[i];
        EXPECT_EQ(y.target, x.target) << "event " << i;
        EXPECT_EQ(y.value, x.value) << "event " << i << ": the value comes back exactly";
        // Recorded times may differ from the written ones, but must fall in the same frame: 1.234
        // s applies before frame 75, which starts at 1.25 s.
        EXPECT_EQ(frameOf(y.time), frameOf(x.time)) << "event " << i << " at " << x.time << " recorded as " << y.time;
        EXPECT_EQ(third.events()[i].time, y.time) << "a recording of a recording is the same file";
    }
}

// A headless run plays to the last event, so a time it cannot reach never ended it.
TEST(Replays, TimesAreFiniteNonNegativeInOrderAndWithinADay) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"0.5 down jump\ninf up jump\n", "take.replay: line 2: time inf is not from 0 to 86400 seconds"},
        {"1e300 down jump\n", "take.replay: line 1: time 1e300 is not from 0 to 86400 seconds"},
        {"# a comment\n12345678901234567890123456789 down jump\n", "take.replay: line 2: time 12345678901234567890123456789 is not"},
        {"nan down jump\n", "take.replay: line 1: time nan is not from 0"},
        {"-0.5 down jump\n", "take.replay: line 1: time -0.5 is not from 0"},
        {"1e999 down jump\n", "take.replay: line 1: bad time \"1e999\""},
        {"2 down jump\n1 up jump\n", "take.replay: line 2: events must be in time order"},
        {"1.5x down jump\n", "take.replay: line 1: bad time \"1.5x\""},
    };
    // Line numbers in the messages count comment lines too, as the third case shows. 1e300 is a
    // readable number outside the range, while 1e999 overflows a double and is refused as
    // unreadable.
    for (const Case& c : cases) {
        rs::Replay r;
        std::string error;
        EXPECT_FALSE(r.parse(c.text, "take.replay", &error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_TRUE(r.events().empty()) << "nothing of a refused replay is played";
    }
    rs::Replay r;
    std::string error;
    // Both ends of the range are themselves allowed.
    EXPECT_TRUE(r.parse("0 down jump\n86400 up jump\n", "take.replay", &error)) << error;
}
