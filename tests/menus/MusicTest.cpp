// Music entities that outlive scene loads: the flag-driven tracks and their keys, the
// tagged "music" and "music1" entities, and the mute mirror. Scenes are loaded one after
// another as the game does, so persistent entities carry over; the shipped templates
// (assets/templates/loop-*, music-*, audios1..3) are the ones in use.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "menus/Music.h"
#include "menus/MusicTracks.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// Takes a comma-separated list of JSON objects. An empty string gives a scene without entities,
// which the tests enter to see what outlives the scene before it.
std::string scene(const std::string& entities) { return R"({"entities":[)" + entities + "]}"; }
std::string include(const std::string& tmpl) { return R"({"id":"music","template":"@)" + tmpl + R"("})"; }

// The flag keys of the four tracks, in order: "ins".."ins3", then "created".."created3".
std::vector<int> flagKeys(TestGame& tg) {
    // A key that was never set reads as 0, so a fresh store gives eight zeros.
    std::vector<int> out;
    for (const char* k : {"ins", "ins1", "ins2", "ins3", "created", "created1", "created2", "created3"})
        out.push_back(tg.store().get(k));
    return out;
}

// One game lives through all the scene loads of a test, so the store's keys and the persistent
// entities pass from one enter() to the next. Only the order of the calls decides what a scene
// finds on arrival.
struct Music : ::testing::Test {
    TestGame tg;

    // Loads a scene under its own name (loading the same name again is a reload) and
    // runs its start and first steps.
    void enter(const std::string& name, const std::string& entities) {
        std::string error;
        // A fatal assertion returns from enter() alone, so the tests wrap each call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(tg.load(scene(entities), &error, name)) << error;
        tg.frames(3);
    }
    // The clips playing as loops now, sorted.
    std::vector<std::string> playing() {
        std::vector<std::string> out;
        for (const auto& [id, loop] : tg.backend().loops) out.push_back(loop.clip);
        // Sorting frees the comparisons from the backend's order. Duplicates stay in, so a track
        // playing twice does not equal a list that names it once.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The backend's loop playing `clip` (a loop started again gets a new one), 0 if none.
    int loopOf(const std::string& clip) {
        for (const auto& [id, loop] : tg.backend().loops)
            if (loop.clip == clip) return id;
        return 0;
    }
    size_t tagged(const std::string& tag) { return tg->findAllTagged(tag).size(); }
    template <class T>
    size_t count() {
        // Leaves out entities that are already marked for destruction but still listed in the
        // scene, so a track that was told to go is not counted as a second one.
        size_t n = 0;
        for (const auto& e : tg->scene().entities())
            if (e->lifetime().alive() && !e->pendingDestroy() && e->get<T>()) ++n;
        return n;
    }
};

// ---- the flag-driven tracks -------------------------------------------------------------

TEST_F(Music, AFreshStoreSpawnsTheTrackWhichTheNextSceneOfTheSameMusicCarriesOn) {
    ASSERT_NO_FATAL_FAILURE(enter("level1", include("music-world1")));
    EXPECT_EQ(playing(), std::vector<std::string>{"world1music"});
    EXPECT_EQ(flagKeys(tg), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    // The loop's id serves as the track's identity. The clip's name alone could not tell a track
    // that carried on from one that was stopped and started again.
    const int loop = loopOf("world1music");

    ASSERT_NO_FATAL_FAILURE(enter("level2", include("music-world1")));
    ASSERT_NO_FATAL_FAILURE(enter("level2", include("music-world1")));  // a restart
    EXPECT_EQ(count<donot>(), 1u) << "the spawner makes nothing more while \"ins\" is 1";
    EXPECT_EQ(loopOf("world1music"), loop) << "the track never started again";
}

TEST_F(Music, TheLevelSelectionEndsTheTrackAndTheNextLevelStartsItAfresh) {
    ASSERT_NO_FATAL_FAILURE(enter("level1", include("music-world1")));
    const int first = loopOf("world1music");
    // The selection scene clears the four "ins" keys, so that spawners work again, and sets the
    // four "created" keys, which ask the running tracks to go.
    ASSERT_NO_FATAL_FAILURE(enter("menusence", include("music-menus") + R"(,{"id":"pages","components":[{"type":"UIManager"}]})"));
    EXPECT_EQ(flagKeys(tg), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(count<donot>(), 0u);
    EXPECT_EQ(playing(), std::vector<std::string>{"menumusic"});

    // "created" still asks track 0 to go; the fresh track's template clears the request.
    ASSERT_NO_FATAL_FAILURE(enter("level3", include("music-world1")));
    EXPECT_EQ(playing(), std::vector<std::string>{"world1music"}) << "the menus' music ends in a level";
    EXPECT_NE(loopOf("world1music"), first);
    // Only track 0 was spawned again, so only its pair changes: "ins" goes from 0 to 1 and
    // "created" from 1 to 0. The requests for tracks 1 to 3 stay at 1.
    EXPECT_EQ(flagKeys(tg), (std::vector<int>{1, 0, 0, 0, 0, 1, 1, 1}));
    // A further second gives the track many physics steps in which to read "created". Had the key
    // stayed at 1, the track would be gone by now.
    tg.seconds(1);
    EXPECT_EQ(count<donot>(), 1u);
}

// The counterpart of the test above: here the spawned template does not clear "created", so the
// track obeys the old request. The time scale holds physics back, which makes the short life
// between spawning and the first physics step visible.
TEST(MusicTrack, SpawnedWhileItsCreatedKeyIsSetItGoesAtItsFirstPhysicsStep) {
    TestGame tg({}, RS_FIXTURES "/music");
    tg.store().set("created", 1);
    ASSERT_TRUE(tg.load(scene(R"({"id":"spawner","components":[{"type":"newaudio","audio":"@bare-track"}]})")));
    tg->setTimeScale(0);  // frames run, physics steps do not
    tg.frames(3);
    ASSERT_NE(tg.get<newaudio>("spawner")->audio.get(), nullptr) << "\"ins\" was 0: the track is spawned";
    EXPECT_EQ(tg.store().get("ins"), 1);
    // The track is made persistent as soon as it is spawned, before a physics step has run.
    EXPECT_TRUE(tg.get<newaudio>("spawner")->audio->persistent());
    tg->setTimeScale(1);
    tg.frames(2);
    // The spawner's reference reads as null once the entity it points to is destroyed.
    EXPECT_EQ(tg.get<newaudio>("spawner")->audio.get(), nullptr) << "it read \"created\" 1 at its first step";
    EXPECT_EQ(tg.store().get("ins"), 1) << "\"ins\" stays until the level selection clears it";
}

// One row for each spawner component: the clip it must start, the number of its key pair, and
// whether its track checks the key in frames or in physics steps.
struct TrackCase {
    const char* spawner;
    const char* clip;
    int track;
    bool everyFrame;  // tracks 1..3 follow their key every frame, track 0 every physics step
};

class EachTrack : public Music, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(EachTrack, SpawnsItsMusicSetsItsKeyAndGoesWhenItsCreatedKeyIsSet) {
    const TrackCase& c = GetParam();
    // Track 0 has keys without a number, "ins" and "created". Track 2, for instance, has "ins2"
    // and "created2".
    const std::string ins = c.track ? "ins" + std::to_string(c.track) : "ins";
    const std::string created = c.track ? "created" + std::to_string(c.track) : "created";
    // Only newaudio is told by the scene which template to spawn. The other three get no field and
    // must still start their clip.
    std::string fields = c.track ? "" : R"(,"audio":"@loop-world1")";
    ASSERT_NO_FATAL_FAILURE(enter("a", R"({"id":"spawner","components":[{"type":")" + std::string(c.spawner) + "\"" + fields + "}]}"));
    EXPECT_EQ(playing(), std::vector<std::string>{c.clip});
    EXPECT_EQ(tg.store().get(ins), 1);
    EXPECT_EQ(tg->log().errors(), std::vector<std::string>{});

    // With the time scale at 0, frames pass but physics steps do not, which tells the two kinds of
    // track apart. Two paused frames end tracks 1 to 3, while track 0 plays until time runs again.
    tg->setTimeScale(0);
    tg.store().set(created, 1);
    tg.frames(2);
    EXPECT_EQ(playing().empty(), c.everyFrame) << "paused, only a track that checks every frame has gone";
    tg->setTimeScale(1);
    tg.frames(2);
    EXPECT_TRUE(playing().empty());
}

// The clips differ from row to row, so a spawner that started another track's music would fail its
// case.
INSTANTIATE_TEST_SUITE_P(Tracks, EachTrack,
                         ::testing::Values(TrackCase{"newaudio", "world1music", 0, false},
                                           TrackCase{"newaudio1", "world6music", 1, true},
                                           TrackCase{"newaudio2", "world8music", 2, true},
                                           TrackCase{"newaudio3", "bonusmusic", 3, true}),
                         [](const auto& info) { return std::string(info.param.spawner); });

// A non-zero field set by the scene keeps the entity from becoming a persistent track: "ins2"
// stays 0 and the music ends with its scene. The field itself does not last, since it is
// overwritten from the key, which is 0 here.
TEST_F(Music, AMusicEntityWhoseSceneSetsItsFieldStaysInItsScene) {
    ASSERT_NO_FATAL_FAILURE(enter("a", R"({"id":"own","components":[{"type":"AudioSource","loop":true,"clip":"world2music"},
        {"type":"donot2","created2":1}]})"));
    EXPECT_EQ(playing(), std::vector<std::string>{"world2music"});
    EXPECT_EQ(tg.store().get("ins2"), 0);
    EXPECT_EQ(tg.get<donot2>("own")->created, 0) << "then it follows the key";
    ASSERT_NO_FATAL_FAILURE(enter("b", ""));
    EXPECT_TRUE(playing().empty());
}

TEST_F(Music, DestorynewEndsEveryTrackAndBosslevelsoundTrackZeroOnly) {
    // Puts all four tracks into one scene. They can play together because each has its own key
    // pair and none of them looks at the others.
    const std::string tracks = include("music-world1") + R"(,{"id":"t1","components":[{"type":"newaudio1"}]},
        {"id":"t2","components":[{"type":"newaudio2"}]},{"id":"t3","components":[{"type":"newaudio3"}]})";
    ASSERT_NO_FATAL_FAILURE(enter("a", tracks));
    ASSERT_EQ(playing().size(), 4u);
    // This scene has no spawner, so the three tracks still playing are the persistent entities
    // from scene "a".
    ASSERT_NO_FATAL_FAILURE(enter("b", R"({"id":"boss","components":[{"type":"bosslevelsound"}]})"));
    EXPECT_EQ(playing(), (std::vector<std::string>{"bonusmusic", "world6music", "world8music"}));
    // bosslevelsound raises "created" and leaves the rest alone. "ins" stays at 1 although track 0
    // has gone, so a newaudio spawner would make nothing until the level selection clears that
    // key.
    EXPECT_EQ(flagKeys(tg), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(enter("c", R"({"id":"end","components":[{"type":"destorynew"}]})"));
    EXPECT_TRUE(playing().empty());
    // destorynew raises all four "created" keys and, like bosslevelsound, does not touch the "ins"
    // keys.
    EXPECT_EQ(flagKeys(tg), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
}

// ---- the tagged music entities ------------------------------------------------------------

TEST_F(Music, TheControllersSwapTheMusicAndMusic1Entities) {
    // Two kinds of music take turns here: the menus' entity is tagged "music", the fight's
    // "music1". Entering a scene of one kind must end the other, and entering the same kind again
    // must keep the entity already there.
    const std::string fight = R"({"id":"c","components":[{"type":"musiccontroller1","music":"@loop-fight"}]})";
    const std::string menus = include("music-menus");
    ASSERT_NO_FATAL_FAILURE(enter("menu", menus));
    ASSERT_NO_FATAL_FAILURE(enter("menu2", menus));
    EXPECT_EQ(tagged("music"), 1u);
    ASSERT_NO_FATAL_FAILURE(enter("fight", fight));
    EXPECT_EQ(playing(), std::vector<std::string>{"bossmusic"});
    const int loop = loopOf("bossmusic");
    // Loading the fight again stands for a retry. The same loop id afterwards shows that the boss
    // music was not cut off and restarted.
    ASSERT_NO_FATAL_FAILURE(enter("fight", fight));
    EXPECT_EQ(tagged("music1"), 1u) << "the second scene finds \"music1\" and spawns nothing";
    EXPECT_EQ(loopOf("bossmusic"), loop);
    ASSERT_NO_FATAL_FAILURE(enter("menu", menus));
    EXPECT_EQ(playing(), std::vector<std::string>{"menumusic"});
    EXPECT_EQ(tagged("music1"), 0u);
}

TEST_F(Music, OfTwoMusicEntitiesAfterALoadTheNewcomerRemovesItself) {
    const std::string own = R"({"id":"tune","tag":"music","components":[{"type":"mymusic"},
        {"type":"AudioSource","loop":true,"clip":"menumusic"}]})";
    ASSERT_NO_FATAL_FAILURE(enter("a", own));
    // The entity of the first scene is remembered by address, as both scenes give theirs the same
    // id and tag and the two could not be told apart by name.
    rs::Entity* first = tg->findTagged("music");
    const int loop = loopOf("menumusic");
    ASSERT_NO_FATAL_FAILURE(enter("b", own));
    // Right after the load two entities carry the tag. The check wants exactly one left, and it
    // must be the older one, so that the music does not start over.
    EXPECT_EQ(tg->findAllTagged("music"), std::vector<rs::Entity*>{first});
    EXPECT_EQ(tg.backend().loops.size(), 1u);
    EXPECT_EQ(loopOf("menumusic"), loop) << "the one from the earlier scene plays on";
}

// The first round leaves "x0" alive for the rest of the test, while "x3" ends with its scene
// because its field was not 0. Separate ids keep the second round from finding the survivor of the
// first.
TEST_F(Music, ExampleClassPersistsUnlessItsSceneSetsCreated) {
    for (int created : {0, 3}) {
        SCOPED_TRACE(created);
        ASSERT_NO_FATAL_FAILURE(enter("a", R"({"id":"x)" + std::to_string(created) +
                                               R"(","components":[{"type":"ExampleClass","created":)" +
                                               std::to_string(created) + "}]}"));
        ASSERT_NO_FATAL_FAILURE(enter("b", ""));
        EXPECT_EQ(tg.byId("x" + std::to_string(created)) != nullptr, created == 0);
    }
    tg.store().set("created", 1);
    ExampleClass* kept = tg.get<ExampleClass>("x0");
    // Running the start operation by hand shows that it reads the "created" key into the field,
    // which was 0 until then.
    ASSERT_TRUE(rs::invokeOperation(*kept, "start"));
    EXPECT_EQ(kept->created, 1);
}

TEST_F(Music, TheMuteKeySwitchesTheSoundEntity) {
    ASSERT_NO_FATAL_FAILURE(enter("a", R"({"id":"boss","components":[{"type":"bosslevelsound","mysoundobject":"#sound"}]},
        {"id":"sound","components":[{"type":"AudioSource","loop":true,"clip":"bossmusic"}]})"));
    struct Step {
        int mmute;
        // The order of the steps matters. The 2 comes after a 1 and the 7 after a 0, so for these
        // values the entity is expected to stay as the step before left it.
        bool active;
    } steps[] = {{1, false}, {2, false}, {0, true}, {7, true}, {1, false}};
    EXPECT_TRUE(tg.byId("sound")->activeSelf()) << "\"mmute\" absent";
    for (const Step& s : steps) {
        tg.store().set("mmute", s.mmute);
        tg.frames(2);
        EXPECT_EQ(tg.byId("sound")->activeSelf(), s.active) << "mmute " << s.mmute;
        // The component mirrors the key's raw value, 2 and 7 included, not just on or off.
        EXPECT_EQ(tg.get<bosslevelsound>("boss")->musicmute, s.mmute);
    }
    // The last step left "mmute" at 1, so the sound entity is inactive and its loop must have
    // stopped too.
    EXPECT_TRUE(playing().empty());
}

// ---- the music of the worlds and the fights, as the level scenes include it --------------

TEST_F(Music, EachWorldItsTrackEachFightItsLoopAndNothingRestartsWhileItsMusicFollows) {
    const std::string selection = include("music-menus") + R"(,{"id":"pages","components":[{"type":"UIManager"}]})";
    // One row for each scene entered, in the order of play. A null music means the level
    // selection, which carries the menus' music and the UIManager.
    struct Step {
        const char* scene;
        const char* music;
        const char* plays;
        bool carriedOn;  // the same loop as in the scene before
    } steps[] = {
        {"menusence", nullptr, "menumusic", false},
        {"ilevel61", "music-world5", "world5music", false},
        {"ilevel62", "music-world5", "world5music", true},
        {"ilevel75", "music-fight", "bossmusic", false},
        {"ilevel75", "music-fight", "bossmusic", true},  // retried after a death
        {"ilevel76", "music-world6", "world6music", false},
        {"ilevel77", "music-world6", "world6music", true},
        {"ilevel90", "music-fight", "bossmusic", false},
        {"menusence", nullptr, "menumusic", false},
        {"chselection", "music-menus", "menumusic", true},
        {"ilevel105", "music-fight", "bossmusic", false},
        {"ilevel106", "music-world8", "world8music", false},
        {"menusence", nullptr, "menumusic", false},
        {"clevel121", "music-bonus", "bonusmusic", false},
    };
    // No playing loop has the id 0, so the first row counts as newly started.
    int before = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        ASSERT_NO_FATAL_FAILURE(enter(s.scene, s.music ? include(s.music) : selection));
        // Old music may go only at a later frame or physics step, so half a second passes before
        // the clips are compared.
        tg.seconds(0.5);
        EXPECT_EQ(playing(), std::vector<std::string>{s.plays});
        // Checks both ways: the id must match where the music carries on and must differ where it
        // starts anew. From ilevel61 to ilevel62 it stays, and at ilevel75 the fight's loop brings
        // a new one.
        EXPECT_EQ(loopOf(s.plays) == before, s.carriedOn);
        before = loopOf(s.plays);
    }
    EXPECT_EQ(tg->log().errors(), std::vector<std::string>{});
}

}  // namespace
