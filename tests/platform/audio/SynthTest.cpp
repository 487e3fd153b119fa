// Clips made from descriptions: the game's catalogue is complete and makes
// sound; notes have the right pitch; a wrong description is named (clip and
// field) and leaves the other clips playing.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/ClipLibrary.h"

using namespace rs;

namespace {

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Zero crossings upward per second: the pitch of a plain tone.
float pitch(const std::vector<float>& s, size_t from, size_t to) {
    int ups = 0;
    for (size_t i = from + 1; i < to; ++i) ups += s[i - 1] < 0 && s[i] >= 0;
    return float(ups) * kSampleRate / float(to - from);
}

}  // namespace

TEST(Clips, TheGameCatalogueHasEveryClipTheGameNeedsAndEachMakesSound) {
    ClipLibrary lib;
    std::vector<std::string> problems;
    ASSERT_TRUE(lib.load(RS_SOURCE_DIR "/assets/sounds/clips.json", problems));
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const char* name : {"jump", "push", "die", "star", "checkpoint", "complete", "stomp", "explosion", "click", "fuse"}) {
        const std::vector<float>* s = lib.samples(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(peak(*s), 0.05f) << name << " is audible";
        EXPECT_LE(peak(*s), 1.0f) << name;
        EXPECT_LT(s->size(), size_t(3 * kSampleRate)) << name << " is a short effect";
    }
    int loops = 0;
    for (const std::string& n : lib.names()) {
        if (n.find("music") == std::string::npos) continue;
        ++loops;
        // Every voice of a loop ends together, so it repeats without a gap or a jump.
        const ClipDesc* d = lib.description(n);
        for (const Voice& v : d->voices) EXPECT_NEAR(v.length(), d->length(), 1e-4) << n;
        EXPECT_GT(d->length(), 3.0f) << n;
    }
    EXPECT_GE(loops, 3);
}

TEST(Clips, TheSameDescriptionAlwaysGivesTheSameSound) {
    ClipLibrary a, b;
    std::vector<std::string> problems;
    const char* doc = R"({"hiss": {"wave": "noise", "freq": 3000, "seconds": 0.2}})";
    a.parse(doc, "x.json", problems);
    b.parse(doc, "x.json", problems);
    ASSERT_NE(a.samples("hiss"), nullptr);
    EXPECT_EQ(*a.samples("hiss"), *b.samples("hiss"));
    EXPECT_GT(peak(*a.samples("hiss")), 0.1f);
}

TEST(Clips, NotesSweepsAndRestsSoundWhereAndWhenTheySay) {
    ClipLibrary lib;
    std::vector<std::string> problems;
    lib.parse(R"({
      "tune": {"wave": "sine", "notes": "A4 - . A5", "step": 0.25, "volume": 1, "attack": 0, "release": 0},
      "sweep": {"wave": "sine", "freq": [200, 800], "seconds": 1, "volume": 1}
    })", "x.json", problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    const std::vector<float>& t = *lib.samples("tune");
    ASSERT_EQ(t.size(), size_t(kSampleRate));  // four steps of a quarter second
    EXPECT_NEAR(pitch(t, 0, kSampleRate / 2), 440, 6) << "A4 held for two steps";
    EXPECT_EQ(peak({t.begin() + kSampleRate / 2 + 10, t.begin() + kSampleRate * 3 / 4 - 10}), 0) << "the rest is silent";
    EXPECT_NEAR(pitch(t, kSampleRate * 3 / 4, kSampleRate), 880, 10);
    const std::vector<float>& s = *lib.samples("sweep");
    EXPECT_LT(pitch(s, 0, kSampleRate / 10), pitch(s, kSampleRate * 9 / 10, kSampleRate));

    struct Case {
        const char* name;
        float hz;
    } notes[] = {{"A4", 440}, {"C4", 261.63f}, {"A#4", 466.16f}, {"Bb4", 466.16f}, {"C0", 16.35f}, {"B8", 7902.13f}};
    for (const Case& c : notes) {
        float hz = 0;
        ASSERT_TRUE(noteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 0.01f) << c.name;
    }
    for (const char* bad : {"H4", "A", "A9", "a4", "C#", "Cb45", ""}) {
        float hz;
        EXPECT_FALSE(noteFrequency(bad, hz)) << bad;
    }
}

TEST(Clips, AWrongDescriptionIsNamedAndTheRestStillPlay) {
    struct Case {
        const char* clip;
        const char* expect;  // in the message
    } cases[] = {
        {R"({"wave": "squre"})", "clip 'bad': wave: expected one of"},
        {R"({"notes": "C4 X9 E4"})", "clip 'bad': notes: \"X9\" is not a note"},
        {R"({"volume": 3})", "clip 'bad': volume: expected a number from 0 to 1"},
        {R"({"freq": [100, -5]})", "clip 'bad': freq"},
        {R"({"seconds": 1e9})", "clip 'bad': seconds"},
        {R"({"repeat": 0, "notes": "C4"})", "clip 'bad': repeat"},
        {R"({"volumes": 0.5})", "clip 'bad': volumes: unknown field"},
        {R"({"voices": []})", "clip 'bad': voices"},
        {R"({"voices": [{"wave": "sine"}, {"step": "slow", "notes": "C4"}]})", "clip 'bad': voices[1]: step"},
        {R"({"voices": [{"wave": "sine"}], "volume": 1})", "clip 'bad': volume"},
        {R"("loud")", "clip 'bad': expected an object"},
    };
    for (const Case& c : cases) {
        ClipLibrary lib;
        std::vector<std::string> problems;
        const std::string doc = std::string(R"({"good": {"wave": "sine"}, "bad": )") + c.clip + "}";
        EXPECT_TRUE(lib.parse(doc, "sounds/clips.json", problems)) << c.clip;
        ASSERT_EQ(problems.size(), 1u) << c.clip;
        EXPECT_NE(problems[0].find(std::string("sounds/clips.json: ") + c.expect), std::string::npos) << problems[0];
        EXPECT_EQ(lib.samples("bad"), nullptr);
        EXPECT_NE(lib.samples("good"), nullptr) << "one typo never silences the rest";
    }
    ClipLibrary lib;
    std::vector<std::string> problems;
    EXPECT_FALSE(lib.parse("[1, 2]", "sounds/clips.json", problems));
    EXPECT_FALSE(lib.load("/nonexistent/clips.json", problems));
    EXPECT_EQ(problems.size(), 2u);
}
