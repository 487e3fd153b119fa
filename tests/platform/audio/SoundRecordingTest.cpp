// What sound a headless run records: every one-shot in order (at the player's volumes), also while
// muted or paused; the pause flag; music loops on persistent entities,
// several at once, started and stopped with their entities.

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/services/PlayerSettings.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Returns what follows the kind in each matching trace line, skipping whatever stands before the
// first space. The kind is compared with its trailing space, so "sound" doesn't also collect
// "sound-muted". In a line without a space, npos + 1 wraps to 0 and the comparison fails, so the
// line is passed over.
std::vector<std::string> traced(TestGame& tg, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& l : tg->trace().lines()) {
        const size_t sp = l.find(' ');
        if (l.compare(sp + 1, kind.size() + 1, kind + " ") == 0) out.push_back(l.substr(sp + kind.size() + 2));
    }
    return out;
}

// Sorted so that the expected lists don't depend on the ids the loops were given. A clip looping
// twice would appear twice.
std::vector<std::string> loopClips(TestGame& tg) {
    std::vector<std::string> out;
    for (auto& [id, r] : tg.backend().loops) out.push_back(r.clip);
    std::sort(out.begin(), out.end());
    return out;
}

// Two persistent loops play from the start. "quiet" and "chime" begin inactive so that tests can
// wake them, and "ball" has no clip of its own and serves for one-shots. "boss" gives no volume
// and so plays at 1.
const char* kScene = R"({"entities":[
  {"id":"ball","components":[{"type":"AudioSource","volume":0.5}]},
  {"id":"music","persistent":true,"components":[{"type":"AudioSource","loop":true,"clip":"world1music","volume":0.4}]},
  {"id":"boss","persistent":true,"components":[{"type":"AudioSource","loop":true,"clip":"bossmusic"}]},
  {"id":"quiet","active":false,"components":[{"type":"AudioSource","loop":true,"clip":"bonusmusic"}]},
  {"id":"chime","active":false,"components":[{"type":"AudioSource","playOnAwake":true,"clip":"checkpoint"}]}
]})";

// Tests act on the sources or the audio system and then read what arrived at the recording backend
// or in the trace. Calls such as setActive and setVolume are checked straight away, while plain
// field writes need a frame first. SetUp runs one frame, so the two music loops are already
// playing.
struct Sound : ::testing::Test {
    TestGame tg;
    AudioSystem& audio() { return *tg->system<AudioSystem>(); }
    AudioSource& ball() { return *tg.get<AudioSource>("ball"); }
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(tg.load(kScene, &err)) << err;
        tg.frames(1);
    }
};

}  // namespace

TEST_F(Sound, OneShotsAreRecordedInOrderWithTheirVolumeEvenWhenMutedOrPaused) {
    ball().playOneShot({"jump"});
    audio().setMasterVolume(0);
    // The scale multiplies the source's volume: 0.5 x 2 = 1. The master volume of 0 isn't worked
    // into the recorded figure; the backend is given it separately.
    ball().playOneShot({"stomp"}, 2);
    audio().setPaused(true);
    // A volume of 0 is still a request and is recorded, unlike the missing clip below.
    ball().playOneShot({"die"}, 0);
    ball().playOneShot({});  // no clip: nothing to play or record
    EXPECT_EQ(traced(tg, "sound"), (std::vector<std::string>{"jump source=#ball volume=0.5", "stomp source=#ball volume=1",
                                                             "die source=#ball volume=0"}));
    // Three, not four. It must hold before the second element is read.
    ASSERT_EQ(tg.backend().oneShots.size(), 3u);
    EXPECT_EQ(tg.backend().oneShots[1].clip, "stomp");
    EXPECT_FLOAT_EQ(tg.backend().oneShots[1].volume, 1);
    EXPECT_EQ(tg.backend().masterVolume, 0);
    EXPECT_TRUE(tg.backend().soundPaused);
    EXPECT_TRUE(audio().paused());
    audio().setPaused(false);
    EXPECT_FALSE(tg.backend().soundPaused);
}

TEST_F(Sound, SeveralMusicLoopsPlayAtOnceWhileTheirEntitiesAreActive) {
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"bossmusic", "world1music"}));
    EXPECT_EQ(audio().loopsPlaying(), 2u);
    // The loops are keyed by ids the test doesn't know, so the one wanted is found by its clip.
    for (auto& [id, r] : tg.backend().loops) {
        if (r.clip == "world1music") {
            EXPECT_FLOAT_EQ(r.volume, 0.4f);
        }
    }

    tg.byId("quiet")->setActive(true);
    // No frame has run since the entity was woken: activation itself starts the loop, and
    // deactivation below stops it just as directly.
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"bonusmusic", "bossmusic", "world1music"}));
    tg.byId("boss")->setActive(false);  // what a mute mirror does to its sound entity
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"bonusmusic", "world1music"}));

    // Field changes reach the playing loop after the frame.
    tg.get<AudioSource>("music")->volume = 0.1f;
    // The new clip replaces the old loop; "bonusmusic" must not play on beside it.
    tg.get<AudioSource>("quiet")->clip = {"menumusic"};
    tg.frames(1);
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"menumusic", "world1music"}));
    for (auto& [id, r] : tg.backend().loops) {
        if (r.clip == "world1music") {
            EXPECT_FLOAT_EQ(r.volume, 0.1f);
        }
    }
    // Clearing the flag on a playing source ends its loop at the next frame, though the entity
    // stays active.
    tg.get<AudioSource>("quiet")->loop = false;
    tg.frames(1);
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"world1music"}));

    // Pausing holds the music where it is rather than stopping it.
    audio().setPaused(true);
    tg.frames(1);
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"world1music"}));
}

TEST_F(Sound, PersistentMusicPlaysOnAcrossASceneLoadAndDestroyedMusicStops) {
    std::string err;
    // The new scene names neither music entity, so loops still playing afterwards belong to the
    // persistent ones.
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"other"}]})", &err, "next")) << err;
    tg.frames(1);
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"bossmusic", "world1music"}));
    // Counted after the load, so the one extra line below can come only from the destroyed entity.
    // A loop restarted by the load would not show in this difference.
    const int before = int(traced(tg, "music").size());
    tg->destroy(tg.byId("boss"));
    tg.frames(1);
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"world1music"}));
    const auto music = traced(tg, "music");
    ASSERT_EQ(int(music.size()), before + 1);
    EXPECT_EQ(music.back(), "stop bossmusic source=#boss");
}

TEST_F(Sound, PlayOnAwakePlaysOnceEachTimeTheEntityWakes) {
    tg.byId("chime")->setActive(true);
    // Three frames awake must still give one chime.
    tg.frames(3);
    // Off and on again with no frame between still counts as a new waking, which makes the second
    // chime.
    tg.byId("chime")->setActive(false);
    tg.byId("chime")->setActive(true);
    int chimes = 0;
    for (const OneShotRequest& r : tg.backend().oneShots) chimes += r.clip == "checkpoint";
    EXPECT_EQ(chimes, 2);
}

TEST_F(Sound, ASourceSwitchedOffStopsItsLoopAndItsOneShotsAndPlaysNothingUntilOn) {
    ball().playOneShot({"jump"});
    // The key ties a one-shot to its source, so the backend can later silence or adjust it. 0 is
    // kept for sounds without a source, so a real source must not have it.
    const int key = tg.backend().oneShots.back().sourceKey;
    ASSERT_NE(key, 0);
    AudioSource& music = *tg.get<AudioSource>("music");
    music.setEnabled(false);
    ball().setEnabled(false);
    EXPECT_EQ(loopClips(tg), std::vector<std::string>{"bossmusic"}) << "its loop stops at once";
    EXPECT_EQ(tg.backend().stoppedSources, std::vector<int>{key}) << "the jump still sounding is cut off";
    // A request made while switched off goes to the trace as "sound-muted" and never reaches the
    // backend, whose count stays at the one jump.
    ball().playOneShot({"stomp"});
    // The frame update also brings loops into line with their sources, so it must pass over one
    // that is switched off.
    tg.frames(2);
    EXPECT_EQ(tg.backend().oneShots.size(), 1u) << "a switched-off source plays nothing";
    EXPECT_EQ(traced(tg, "sound-muted"), std::vector<std::string>{"stomp source=#ball volume=0.5"}) << "but says it was asked";
    EXPECT_EQ(loopClips(tg), std::vector<std::string>{"bossmusic"}) << "and the frame does not bring the loop back";

    music.setEnabled(true);
    ball().setEnabled(true);
    ball().playOneShot({"stomp"});
    // Switching on restarts the loop at once, without waiting for a frame.
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"bossmusic", "world1music"}));
    EXPECT_EQ(tg.backend().oneShots.back().clip, "stomp");

    // Switched off in the document, it starts silent.
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"m","components":[{"type":"AudioSource","loop":true,"clip":"bonusmusic","enabled":false}]}]})",
                        nullptr, "quiet"));
    tg.frames(1);
    // Only the loops carried over from the first scene; "bonusmusic" is absent because its source
    // was loaded disabled.
    EXPECT_EQ(loopClips(tg), (std::vector<std::string>{"bossmusic", "world1music"}));
}

TEST_F(Sound, TheSourceVolumeReachesTheOneShotsItIsPlaying) {
    ball().playOneShot({"explosion"}, 0.5f);
    const OneShotRequest shot = tg.backend().oneShots.back();
    // Source volume times scale, 0.5 x 0.5. The scale is also recorded by itself, so a later
    // change of the source's volume can be applied without losing it.
    EXPECT_FLOAT_EQ(shot.volume, 0.25f);
    EXPECT_FLOAT_EQ(shot.scale, 0.5f);
    ball().setVolume(0);
    EXPECT_EQ(tg.backend().sourceVolumes.at(shot.sourceKey), 0) << "silenced at once";
    // A plain write of the field is seen after the frame hooks.
    ball().volume = 0.8f;
    tg.frames(1);
    // The source's volume alone is sent, 0.8 and not 0.8 x 0.5, as the shot's own scale was
    // recorded with the request.
    EXPECT_FLOAT_EQ(tg.backend().sourceVolumes.at(shot.sourceKey), 0.8f);
    const size_t sent = tg.backend().sourceVolumes.size();
    tg.get<AudioSource>("music")->volume = 0.2f;  // has played no one-shot: nothing to tell
    tg.frames(1);
    // A music source that has played no one-shot must add no entry here; its new volume concerns
    // only its loop.
    EXPECT_EQ(tg.backend().sourceVolumes.size(), sent);
}

TEST_F(Sound, ThePlayersMusicAndEffectsVolumesScaleLoopsAndOneShotsAndReachWhatIsSounding) {
    ball().playOneShot({"explosion"});
    const OneShotRequest shot = tg.backend().oneShots.back();
    PlayerSettings& settings = *tg->system<PlayerSettings>();  // what the settings screen changes
    // A step is a tenth, so 5 gives 0.5 for music and the 2 below gives 0.2 for effects.
    settings.setMusicSteps(5);
    settings.setEffectsSteps(2);
    tg.frames(1);
    // Loops take the music volume only: 0.4 x 0.5 = 0.2 for "world1music" and 1 x 0.5 for
    // "bossmusic".
    for (const auto& [id, loop] : tg.backend().loops)
        EXPECT_FLOAT_EQ(loop.volume, (loop.clip == "world1music" ? 0.4f : 1.0f) * 0.5f) << loop.clip;
    EXPECT_FLOAT_EQ(tg.backend().sourceVolumes.at(shot.sourceKey), 0.5f * 0.2f) << "the explosion still sounding";
    ball().playOneShot({"jump"}, 0.5f);
    // Source, effects volume and scale multiply together: 0.5 x 0.2 x 0.5 = 0.05.
    EXPECT_FLOAT_EQ(tg.backend().oneShots.back().volume, 0.5f * 0.2f * 0.5f);
    audio().playOneShot(ClipRef{"click"}, "button");
    EXPECT_FLOAT_EQ(tg.backend().oneShots.back().volume, 0.2f) << "a sound of no source: the effects volume alone";
    EXPECT_EQ(tg.backend().oneShots.back().sourceKey, 0);
    audio().setMusicVolume(7);  // held to the range
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1);
    // Each frame copies the player's setting over the audio system's value, so a volume set
    // directly lasts only until the next frame. A lasting change has to go through PlayerSettings.
    tg.frames(1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.5f) << "the kept setting leads";
}

// Uses its own game because the load is meant to fail. A misspelt clip is reported at load, with
// both the clip and the entity's id in the message, rather than turning up later as silence.
TEST(SoundScenes, AClipThatIsNotInTheCatalogueRefusesTheScene) {
    TestGame tg;
    std::string err;
    EXPECT_FALSE(tg.load(R"({"entities":[{"id":"m","components":[{"type":"AudioSource","loop":true,"clip":"levelmusc"}]}]})", &err));
    EXPECT_NE(err.find("levelmusc"), std::string::npos) << err;
    EXPECT_NE(err.find("'m'"), std::string::npos) << err;
}
