// Clips made from descriptions: the game's catalogue is complete and makes
// sound; notes have the right pitch; a wrong description is named (clip and
// field) and refuses the whole file; clips are limited in length.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipWorker.h"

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
    std::string problem;
    ASSERT_TRUE(lib.load(RS_SOURCE_DIR "/assets/sounds/clips.json", &problem)) << problem;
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
    const char* doc = R"({"hiss": {"wave": "noise", "freq": 3000, "seconds": 0.2}})";
    ASSERT_TRUE(a.parse(doc, "x.json", nullptr));
    ASSERT_TRUE(b.parse(doc, "x.json", nullptr));
    ASSERT_NE(a.samples("hiss"), nullptr);
    EXPECT_EQ(*a.samples("hiss"), *b.samples("hiss"));
    EXPECT_GT(peak(*a.samples("hiss")), 0.1f);
}

TEST(Clips, NotesSweepsAndRestsSoundWhereAndWhenTheySay) {
    ClipLibrary lib;
    std::string problem;
    ASSERT_TRUE(lib.parse(R"({
      "tune": {"wave": "sine", "notes": "A4 - . A5", "step": 0.25, "volume": 1, "attack": 0, "release": 0},
      "sweep": {"wave": "sine", "freq": [200, 800], "seconds": 1, "volume": 1}
    })", "x.json", &problem)) << problem;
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

TEST(Clips, AWrongDescriptionIsNamedAndRefusesTheWholeFile) {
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
        {R"({"notes": "C4 - - - - - - -", "step": 4})", "clip 'bad': lasts 32 s, longer than the 30 s a clip may last"},
        {R"({"seconds": 10, "delay": 25})", "clip 'bad': lasts 35 s"},
        // Each voice is computed over the whole clip at its first play: 300 voices of 30 s
        // stalled that play for half a minute.
        {R"({"voices": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})", "clip 'bad': voices: 9 voices, more than the 8 a clip may mix"},
    };
    for (const Case& c : cases) {
        ClipLibrary lib;
        std::string problem;
        const std::string doc = std::string(R"({"good": {"wave": "sine"}, "bad": )") + c.clip + "}";
        EXPECT_FALSE(lib.parse(doc, "sounds/clips.json", &problem)) << c.clip;
        EXPECT_NE(problem.find(std::string("sounds/clips.json: ") + c.expect), std::string::npos) << problem;
        EXPECT_TRUE(lib.names().empty()) << "nothing of a refused file is kept";
    }
    ClipLibrary lib;
    std::string problem;
    EXPECT_FALSE(lib.parse("[1, 2]", "sounds/clips.json", &problem));
    EXPECT_FALSE(lib.load("/nonexistent/clips.json", &problem));
    EXPECT_NE(problem.find("/nonexistent/clips.json: cannot read"), std::string::npos) << problem;
}

TEST(Clips, FiftyLongClipsAreRefusedBeforeAnySoundIsMade) {
    // Fifty 120 s clips were 1.2 GB of samples and ten seconds of start. Each clip has a
    // limit, and so have all of them together (fifty 30 s clips stop at the fifth read).
    auto fifty = [](int seconds) {
        std::string doc = "{";
        for (int i = 0; i < 50; ++i)
            doc += (i ? ", \"long" : "\"long") + std::to_string(i) + "\": {\"seconds\": " + std::to_string(seconds) + "}";
        return doc + "}";
    };
    struct Case {
        int seconds;
        const char* expect;
    } cases[] = {
        {120, "sounds/clips.json: clip 'long0': seconds: expected a number from 0.001 to 30, got 120"},
        {30, "': the clips up to this one last 150 s, more than the 120 s all clips together may last"},
    };
    for (const Case& c : cases) {
        ClipLibrary lib;
        std::string problem;
        EXPECT_FALSE(lib.parse(fifty(c.seconds), "sounds/clips.json", &problem));
        EXPECT_NE(problem.find(c.expect), std::string::npos) << problem;
        EXPECT_EQ(lib.samples("long0"), nullptr);
    }
}

// The worker makes every clip as the library does; one asked for now is made there and then.
TEST(Clips, TheWorkerMakesEachClipAsTheLibraryDoes) {
    ClipLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.parse(R"({"beep": {"wave": "square", "freq": 880, "seconds": 0.1},
                              "hiss": {"wave": "noise", "seconds": 0.2}})",
                          "clips.json", &err))
        << err;
    ClipLibrary copy = lib;
    ClipWorker worker(std::move(copy));
    const ClipWorker::Samples* hiss = worker.now("hiss");
    ASSERT_NE(hiss, nullptr);
    EXPECT_EQ(*hiss, ClipWorker::stereo(lib.synthesize("hiss")));
    EXPECT_EQ(hiss->size(), lib.synthesize("hiss").size() * 2) << "left and right";
    worker.waitForAll();
    ASSERT_NE(worker.ready("beep"), nullptr);
    EXPECT_EQ(*worker.ready("beep"), ClipWorker::stereo(lib.synthesize("beep")));
    EXPECT_FALSE(worker.knows("boom"));
    EXPECT_EQ(worker.now("boom"), nullptr);
}
