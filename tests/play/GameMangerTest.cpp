/*
 * Runs GameManger in a small fixture level and checks what it leaves behind: store values, shown
 * entities, sounds, ad calls and log lines. Each game test builds its own TestGame, so the store
 * starts fresh, and keys that the start of a level reads are set before the load. The test then
 * calls the manager directly, or clicks its button, and steps game time to just before and just
 * after a moment of a timed sequence. Player, hearts, stars and ad turns meet in the store, so it
 * is the main place where results are read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/CameraFollow.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/LevelExtras.h"
#include "play/ManagerLevel.h"

using namespace rs::test;

namespace {

// The default "c1" is the character that plays on a fresh store, where the selection is outside
// 1..6. The result of get is dereferenced, so the id must name an entity that is still in the
// level; the characters not chosen are destroyed at start.
CatControl& ballOf(TestGame& tg, const std::string& id = "c1") { return *tg.get<CatControl>(id); }

// Call this after the level is loaded, because start puts "life1" back to 3. Writing the key does
// not redraw the hearts: TwoHeartsAtTwoInTheAirIsLeftAlone has health 2 and still expects all
// three.
void setHealth(TestGame& tg, int health) { tg.store().set("life1", health); }

// ---- start -------------------------------------------------------------------------------

struct SelectionCase {
    // The raw "selection" value, which may lie outside 1..6.
    int stored;
    int plays;  // the character (and camera) that is kept and activated
};

class ManagerSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ManagerSelection, KeepsTheChosenCharacterAndItsCameraAndDestroysTheOthers) {
    const SelectionCase c = GetParam();
    TestGame tg;
    tg.store().set("selection", c.stored);
    // A fatal assertion inside a helper returns from the helper alone; this wrapper stops the test
    // as well, so nothing below works on a level that failed to load.
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        if (k == c.plays) {
            EXPECT_TRUE(shown(tg, "c" + n) && tg.byId("c" + n)->activeInHierarchy());
            EXPECT_TRUE(shown(tg, "cam" + n));
        } else {
            EXPECT_EQ(tg.byId("c" + n), nullptr) << "character " << n << " is destroyed";
            EXPECT_EQ(tg.byId("cam" + n), nullptr) << "camera " << n << " is destroyed";
        }
    }
    // The manager looks for the ball a little after start, not in its first frame, so player and
    // playerscript are still null before this wait.
    tg.seconds(0.25);
    EXPECT_EQ(manager(tg).player.get(), tg.byId("c" + std::to_string(c.plays)));
    EXPECT_EQ(manager(tg).playerscript.get(), tg.get<CatControl>("c" + std::to_string(c.plays)));
}

// Outside 1..6 (0 on a fresh store) the first character plays, so every level has a ball.
INSTANTIATE_TEST_SUITE_P(Selections, ManagerSelection,
                         ::testing::Values(SelectionCase{1, 1}, SelectionCase{3, 3}, SelectionCase{6, 6},
                                           SelectionCase{0, 1}, SelectionCase{7, 1}, SelectionCase{-2, 1}));

TEST(GameManger, StartShowsTheLevelAndLivesAndGivesThreeHearts) {
    TestGame tg;
    tg.store().set("totallives", 4);
    tg.store().set("life1", 0);  // left by the previous attempt's death
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg, "level42"));
    EXPECT_EQ(tg.get<rs::Text>("leveltext")->text, "level42");
    EXPECT_EQ(tg.get<rs::Text>("livestext")->text, "4");
    EXPECT_EQ(manager(tg).totallives, 4);
    // Start refills the health, whatever the last attempt left, so the 0 stored above must not
    // carry over into a level that begins with no hearts.
    EXPECT_EQ(tg.store().get("life1"), 3);
    EXPECT_EQ(adCount(tg, "banners-hidden"), 1);
    // The value is drawn at random, so either is right here. It later decides which interstitial a
    // skip shows.
    EXPECT_TRUE(manager(tg).range == 1 || manager(tg).range == 2);
    EXPECT_TRUE(shown(tg, "h1") && shown(tg, "h2") && shown(tg, "h3"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(tg->log().errors().empty()) << tg->log().errors().front();
}

TEST(GameManger, TheSkipButtonIsMadePressableOnlyWhereTheLevelOffersSkipping) {
    for (bool isskip : {false, true}) {
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg, "level3", isskip));
        EXPECT_EQ(tg.get<rs::Button>("skip")->interactable, isskip);
    }
}

TEST(GameManger, RangeTakesBothValuesOverManyStarts) {
    // Indexed by the drawn value itself, so slot 0 stays unused.
    bool seen[3] = {};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        TestGame tg;
        // The draw happens while the level starts, so the seed has to be set before the load.
        // Fixed seeds give the same draws on every run.
        tg->random().seed(seed);
        ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
        const int r = manager(tg).range;
        // This has to be an ASSERT: r is the index into seen on the next line, and another value
        // could write outside the array.
        ASSERT_TRUE(r == 1 || r == 2) << r;
        seen[r] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

// ---- pushes ------------------------------------------------------------------------------

enum class Push { One, Airborne, Two };

// One push: the state before it, the entry point called, and what must hold when it has played
// out. A row whose healthAfter equals health is a push that is ignored.
struct PushCase {
    const char* name;
    Push op;
    int health;
    bool grounded;
    int healthAfter;   // "life1" once the push (or the death) has played out
    bool h1, h2, h3;   // hearts still shown
    // True when the hit starts the death sequence instead of a throw-back.
    bool dies;
};

class ManagerPush : public ::testing::TestWithParam<PushCase> {};

// Lets one test body drive the three entry points. OnZombiePush and OnZombiePush2 need the ball on
// the ground unless just one heart is left, when they kill in the air too; OnZombiePush1 works in
// both places.
void callPush(GameManger& gm, Push op) {
    switch (op) {
        case Push::One: gm.OnZombiePush(); break;
        case Push::Airborne: gm.OnZombiePush1(); break;
        case Push::Two: gm.OnZombiePush2(); break;
    }
}

TEST_P(ManagerPush, CostsHeartsAfterTheBallIsThrownBack) {
    const PushCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    tg.seconds(0.25);
    setHealth(tg, c.health);
    // Set directly before the push, with no frame in between, so the push sees exactly this value.
    ballOf(tg).istouchingground = c.grounded;
    // Starts at 1 so that both the drop to 0 during the push and the return to 1 after it can be
    // seen.
    ballOf(tg).stopit = 1;
    // A throw-back is a row that loses health without dying. OneHeartAtThree gives 2 < 3, so true;
    // OneHeartInTheAir gives 3 < 3, so false; TwoHeartsAtTwoKills gives 1 < 2 but dies, so false.
    const bool pushed = c.healthAfter < c.health && !c.dies;

    callPush(manager(tg), c.op);
    // The flag is set within the call that kills, not when the health is written, so it can be
    // checked before time moves.
    EXPECT_EQ(manager(tg).myfristtime, c.dies);
    if (pushed) {
        EXPECT_EQ(pstate(tg), 2);
        EXPECT_EQ(tg.store().get("life1"), c.health) << "health falls only when the push ends";
        // The ball is held for the length of the push: stopit, speed and jump force all go to 0
        // here and must come back once it ends.
        EXPECT_EQ(ballOf(tg).stopit, 0);
        EXPECT_EQ(ballOf(tg).movespeed1, 0);
        EXPECT_EQ(ballOf(tg).m_JumpForce, 0);
    }
    // Just past the 0.3 s of a push, yet long before a death reloads the level, which would set
    // "life1" to 3 again and hide the values the death rows expect.
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), c.healthAfter);
    EXPECT_EQ(shown(tg, "h1"), c.h1);
    EXPECT_EQ(shown(tg, "h2"), c.h2);
    EXPECT_EQ(shown(tg, "h3"), c.h3);
    EXPECT_EQ(sounds(tg, "push"), pushed ? 1 : 0);
    EXPECT_EQ(sounds(tg, "die"), c.dies ? 1 : 0);
    if (pushed) {
        EXPECT_EQ(pstate(tg), 3);
        EXPECT_EQ(ballOf(tg).stopit, 1);
        EXPECT_EQ(ballOf(tg).movespeed1, 130);
        EXPECT_EQ(ballOf(tg).m_JumpForce, 3000);
    }
}

// The last argument turns each row's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pushes, ManagerPush,
    ::testing::Values(
        PushCase{"OneHeartAtThree", Push::One, 3, true, 2, true, true, false, false},
        PushCase{"OneHeartAtTwo", Push::One, 2, true, 1, true, false, false, false},
        PushCase{"OneHeartInTheAir", Push::One, 3, false, 3, true, true, true, false},
        PushCase{"OneHeartAtOneKills", Push::One, 1, true, 0, false, false, false, true},
        PushCase{"OneHeartAtOneKillsInTheAir", Push::One, 1, false, 0, false, false, false, true},
        PushCase{"AirborneAtThree", Push::Airborne, 3, false, 2, true, true, false, false},
        PushCase{"AirborneOnGround", Push::Airborne, 2, true, 1, true, false, false, false},
        PushCase{"AirborneAtOneKills", Push::Airborne, 1, false, 0, false, false, false, true},
        PushCase{"TwoHeartsAtThree", Push::Two, 3, true, 1, true, false, false, false},
        PushCase{"TwoHeartsInTheAir", Push::Two, 3, false, 3, true, true, true, false},
        // Two hearts lost with two left is the last of them: a death (Die takes one).
        PushCase{"TwoHeartsAtTwoKills", Push::Two, 2, true, 1, false, false, false, true},
        // In the air a two-heart push is left alone at health 2, as every push that needs the ground.
        PushCase{"TwoHeartsAtTwoInTheAirIsLeftAlone", Push::Two, 2, false, 2, true, true, true, false},
        PushCase{"TwoHeartsAtOneKillsInTheAir", Push::Two, 1, false, 0, false, false, false, true},
        PushCase{"TwoHeartsAtOneKills", Push::Two, 1, true, 0, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameManger, OverlappingPushesEachTakeAHeartAndTheHeartsFollowTheHealth) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    tg.seconds(0.25);
    ballOf(tg).istouchingground = true;
    manager(tg).OnZombiePush();
    tg.seconds(0.1);
    manager(tg).OnZombiePush();  // inside the first push's 0.3 s: reads health 3 again
    EXPECT_EQ(sounds(tg, "push"), 2);
    // The pushes end about 0.3 s and 0.4 s after the first call, so both are over at 0.5 s.
    tg.seconds(0.4);
    // Each push takes its heart from the health stored when it ends: 3 to 2, then 2 to 1. Had each
    // written back the 3 it saw at its start less one, the result would be 2.
    EXPECT_EQ(tg.store().get("life1"), 1);
    EXPECT_FALSE(shown(tg, "h3"));
    EXPECT_FALSE(shown(tg, "h2")) << "one heart left, one heart shown";
    EXPECT_TRUE(shown(tg, "h1"));
    EXPECT_FALSE(manager(tg).myfristtime);

    manager(tg).OnZombiePush();
    EXPECT_TRUE(manager(tg).myfristtime) << "the next hit is the last";
}

TEST(GameManger, OverlappingPushesThatTakeTheLastHeartKill) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    tg.seconds(0.25);
    // With 2 hearts both pushes see a health that survives one hit, so neither call starts a death
    // by itself. The health goes 2, 1, 0, and the end of the second push has to notice the 0.
    setHealth(tg, 2);
    ballOf(tg).istouchingground = true;
    manager(tg).OnZombiePush();
    tg.seconds(0.1);
    manager(tg).OnZombiePush();
    EXPECT_FALSE(manager(tg).myfristtime);
    tg.seconds(0.4);
    EXPECT_TRUE(manager(tg).myfristtime) << "no health left is a death, never an invincible ball";
    EXPECT_FALSE(shown(tg, "h1"));
    EXPECT_EQ(sounds(tg, "die"), 1);
}

TEST(GameManger, AHitInTheFirstMomentsOfTheLevelCounts) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));  // 1/60 s in: the manager has not looked for the ball yet
    // Guards the premise: once the manager held the ball, the push below would no longer show that
    // a hit works before the regular lookup.
    ASSERT_EQ(manager(tg).player.get(), nullptr);
    ballOf(tg).istouchingground = true;
    manager(tg).OnZombiePush();
    // The push has to find the ball by itself here; otherwise the ball would not stop and the hit
    // would be lost.
    EXPECT_EQ(pstate(tg), 2);
    EXPECT_EQ(ballOf(tg).stopit, 0);
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), 2);
    EXPECT_FALSE(shown(tg, "h3"));
}

// ---- death -------------------------------------------------------------------------------

TEST(GameManger, DeathRunsOnceAndRestartsTheLevel) {
    TestGame tg;
    tg.store().set("totallives", 5);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    tg.seconds(0.25);
    // Set to 1 so that the 0 expected after Die is a change made by the death.
    ballOf(tg).stopit = 1;

    manager(tg).Die();
    manager(tg).Die();
    // One heart is taken from 3 although Die was called twice; a second pass would leave 1 and
    // could also spend a second life and play the sound again.
    EXPECT_EQ(tg.store().get("life1"), 2) << "the second Die does nothing";
    EXPECT_FALSE(shown(tg, "h1") || shown(tg, "h2") || shown(tg, "h3"));
    EXPECT_EQ(pstate(tg), 6);
    EXPECT_EQ(ballOf(tg).stopit, 0);
    EXPECT_EQ(sounds(tg, "die"), 1);
    tg.frames(1);
    EXPECT_TRUE(shown(tg, "c1blast")) << "the character's blast shows";

    tg.seconds(0.35);
    // First stage, under 0.4 s after the death: the screen fades while the camera still follows
    // the ball.
    EXPECT_EQ(countLines(tg, "#fade fadeout!"), 1);
    EXPECT_TRUE(tg.get<rs::CameraFollow>("cam1")->isEnabled());

    tg.seconds(0.55);
    EXPECT_TRUE(shown(tg, "camoff"));
    EXPECT_FALSE(tg.get<rs::CameraFollow>("cam1")->isEnabled()) << "the view stops following the ball";
    EXPECT_FALSE(tg.get<rs::CircleCollider>("c1")->isEnabled());
    EXPECT_EQ(pstate(tg), 5);
    EXPECT_EQ(tg.store().get("totallives"), 4);
    // Second stage, about 0.9 s in: the view is switched over and the life is spent, but the level
    // has been loaded only once so far.
    EXPECT_EQ(countLines(tg, " scene manager-level"), 1);

    tg.seconds(1.0);
    EXPECT_EQ(countLines(tg, " scene manager-level"), 2) << "the level is loaded again";
    // About 1.9 s in, the reload itself must not cost another life.
    EXPECT_EQ(tg.store().get("totallives"), 4);
    EXPECT_EQ(tg.store().get("life1"), 3);
    // The manager is looked up again because the level has been loaded anew since. The flag is
    // clear, so the next fatal hit can start a death.
    EXPECT_FALSE(manager(tg).myfristtime);
    EXPECT_TRUE(shown(tg, "h1") && shown(tg, "h2") && shown(tg, "h3"));
}

TEST(GameManger, ADeathKeepsTheStarsOfTheAttemptForTheCheckpoint) {
    TestGame tg;
    // Three lives leave two after the death, so the level restarts instead of giving way to the
    // level selection.
    tg.store().set("totallives", 3);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    // Written after the load, as progress made during the attempt. A death must leave both keys
    // alone, unlike levelcomplete and a skip, which clear them.
    tg.store().set("star", 6);
    tg.store().set("checkpointvalue", 1);
    manager(tg).Die();
    tg.seconds(2.0);
    EXPECT_EQ(countLines(tg, " scene manager-level"), 2);
    EXPECT_EQ(tg.store().get("star"), 6);
    EXPECT_EQ(tg.store().get("checkpointvalue"), 1);
}

// One death with the lives and the ad turn before and after it. The ads follow the turn after it
// has been raised: from 9 it becomes 10, which is even and a multiple of 5, so both interstitials
// show. In the rows with 5 or 0 lives left the turn stays as it was.
struct DeathAdsCase {
    int livesBefore, adsBefore;
    int livesAfter, adsAfter;
    int primary, secondary;
    // True when no life is left, so "menusence" is loaded instead of the level.
    bool toLevelSelection;
};

class ManagerDeathAds : public ::testing::TestWithParam<DeathAdsCase> {};

TEST_P(ManagerDeathAds, CountsAdTurnsAndChoosesTheNextScene) {
    const DeathAdsCase c = GetParam();
    TestGame tg;
    tg.store().set("totallives", c.livesBefore);
    tg.store().set("isshowads", c.adsBefore);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    manager(tg).Die();
    // Late enough for the lives and ads to be settled, and too early for the next scene to have
    // been asked for.
    tg.seconds(0.85);
    EXPECT_EQ(tg.store().get("totallives"), c.livesAfter);
    EXPECT_EQ(tg.store().get("isshowads"), c.adsAfter);
    EXPECT_EQ(adCount(tg, "interstitial-primary"), c.primary);
    EXPECT_EQ(adCount(tg, "interstitial-secondary"), c.secondary);
    EXPECT_FALSE(sceneLoadTried(tg, "menusence"));
    // Start has already hidden the banners once, so going to the level selection is measured as
    // one more than this count. A restarted level hides them in its own start, which is why only
    // the other branch compares.
    const int hiddenBefore = adCount(tg, "banners-hidden");

    // Brings the total to 1.9 s, just past the moment the next scene is asked for.
    tg.seconds(1.05);
    EXPECT_EQ(sceneLoadTried(tg, "menusence"), c.toLevelSelection);
    EXPECT_EQ(countLines(tg, " scene manager-level"), c.toLevelSelection ? 1 : 2);
    if (c.toLevelSelection) {
        EXPECT_EQ(adCount(tg, "banners-hidden"), hiddenBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Deaths, ManagerDeathAds,
                         ::testing::Values(DeathAdsCase{5, 0, 4, 1, 0, 0, false},   // odd: no ad
                                           DeathAdsCase{5, 1, 4, 2, 1, 0, false},   // even: primary
                                           DeathAdsCase{3, 4, 2, 5, 0, 1, false},   // 5: secondary
                                           DeathAdsCase{2, 9, 1, 10, 1, 1, false},  // 10: both
                                           DeathAdsCase{6, 1, 5, 1, 0, 0, false},   // 5 left: no turn
                                           DeathAdsCase{1, 3, 0, 3, 0, 1, true},    // last life
                                           // Never filled (fresh store): the stock stays at 0.
                                           DeathAdsCase{0, 3, 0, 3, 0, 1, true}));

TEST(GameManger, PausedTimeHoldsTheDeathSequence) {
    TestGame tg;
    tg.store().set("totallives", 5);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    manager(tg).Die();
    tg->setTimeScale(0);
    // Longer than the whole sequence, so a wait that ran on real time would have spent the life by
    // now.
    tg.seconds(3.0);
    EXPECT_EQ(tg.store().get("totallives"), 5);
    tg->setTimeScale(1);
    tg.seconds(2.0);
    EXPECT_EQ(tg.store().get("totallives"), 4);
}

// ---- stars and sounds ----------------------------------------------------------------------

TEST(GameManger, AStompInTheAirCountsAStarAfterTheBounce) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    tg.seconds(0.25);
    tg.store().set("star", 4);
    ballOf(tg).istouchingground = false;
    manager(tg).OnHitDestroy();
    // State 0 marks the bounce and is set at once; the star follows when the bounce ends.
    EXPECT_EQ(pstate(tg), 0);
    tg.seconds(0.25);
    EXPECT_EQ(tg.store().get("star"), 4);
    // The star arrives between 0.25 s and 0.35 s after the stomp.
    tg.seconds(0.1);
    EXPECT_EQ(tg.store().get("star"), 5);
    // Each star fills 0.0666 of the bar, so 5 stars give 0.333.
    EXPECT_FLOAT_EQ(tg.get<rs::Image>("bar")->fillAmount, 5 * 0.0666f);
    EXPECT_EQ(pstate(tg), 1);
}

TEST(GameManger, AStompReportedWhileTheBallIsOnGroundCountsNothing) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    ballOf(tg).istouchingground = true;
    manager(tg).OnHitDestroy();
    tg.seconds(0.5);
    EXPECT_EQ(tg.store().get("star"), 0);
    // Looks through the whole log, since a state that came and went within the half second would
    // not show in a check made at the end.
    EXPECT_EQ(countLines(tg, "pstate=0"), 0);
}

TEST(GameManger, AnInstantStarCountsAtOnceWhereverTheBallIs) {
    for (bool grounded : {false, true}) {
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
        // Two stars from 14 pass the 15 that the bar is scaled for: the stored count is not
        // capped, and the fill is set to 16 * 0.0666 = 1.0656.
        tg.store().set("star", 14);
        ballOf(tg).istouchingground = grounded;
        manager(tg).OnHitDestroy1();
        manager(tg).OnHitDestroy1();  // two in one frame: both count
        EXPECT_EQ(tg.store().get("star"), 16);
        EXPECT_FLOAT_EQ(tg.get<rs::Image>("bar")->fillAmount, 16 * 0.0666f);
        EXPECT_TRUE(tg.backend().oneShots.empty());
    }
}

TEST(GameManger, StarDisplaysFillTheBarAndOnlyThePickupOnePlaysTheStarSound) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    tg.store().set("star", 15);
    manager(tg).StarDisplayonly();
    // 15 * 0.0666 is 0.999, so the full count leaves the bar a hair short of 1.
    EXPECT_NEAR(tg.get<rs::Image>("bar")->fillAmount, 0.999f, 1e-5);
    EXPECT_EQ(sounds(tg, "starsound"), 0);
    tg.store().set("star", 3);
    manager(tg).TotalStarDisplay();
    EXPECT_FLOAT_EQ(tg.get<rs::Image>("bar")->fillAmount, 3 * 0.0666f);
    EXPECT_EQ(sounds(tg, "starsound"), 1);
}

TEST(GameManger, SoundOperationsPlayTheirClipsFromTheManager) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    manager(tg).Onjump();
    manager(tg).playcheckpointsound();
    // Must stop the test on failure, as the next lines index both entries.
    ASSERT_EQ(tg.backend().oneShots.size(), 2u);
    EXPECT_EQ(tg.backend().oneShots[0].clip, "jump");
    EXPECT_EQ(tg.backend().oneShots[1].clip, "checkpoint");
    EXPECT_EQ(tg.backend().oneShots[1].source, "gm");
}

// ---- completion and skip -----------------------------------------------------------------

struct RatingCase {
    // The run's stars, the rating stored before and the rating expected after. From 15 stars a run
    // earns 3, from 10 it earns 2, from 5 it earns 1, and the higher of old and new is kept: 12
    // stars earn 2, but a stored 3 stays.
    int stars, before, after;
};

class ManagerRating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(ManagerRating, RatesFromTheStarsAndNeverLowersARating) {
    const RatingCase c = GetParam();
    TestGame tg;
    // The rating key is the level number itself, and the fixture uses "level3" when none is
    // passed.
    tg.store().set("level3", c.before);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    tg.store().set("star", c.stars);
    // Values other than 0, so the check below proves that completion clears them.
    tg.store().set("checkpointvalue", 2);
    tg.store().set("counterc1", 3);
    tg.store().set("counterc2", 8);
    // The rating must be worked out before "star" is cleared, or every run would count as one with
    // 0 stars.
    manager(tg).levelcomplete();
    EXPECT_EQ(tg.store().get("level3"), c.after);
    for (const char* key : {"star", "checkpointvalue", "counterc1", "counterc2"}) EXPECT_EQ(tg.store().get(key), 0) << key;
    EXPECT_EQ(sounds(tg, "complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ratings, ManagerRating,
                         ::testing::Values(RatingCase{15, 0, 3}, RatingCase{18, 1, 3}, RatingCase{14, 0, 2},
                                           RatingCase{10, 1, 2}, RatingCase{12, 3, 3}, RatingCase{9, 0, 1},
                                           RatingCase{5, 0, 1}, RatingCase{7, 2, 2}, RatingCase{7, 3, 3},
                                           RatingCase{4, 0, 0}, RatingCase{4, 2, 2}, RatingCase{0, 1, 1}));

TEST(GameManger, TheNextSceneFollowsTheLevelNumberExactly) {
    // Pairs each level number with the scene that follows it. An empty result means that no scene
    // is loaded. Multiples of 15 mostly end in the level selection, but 75 and 105 go on, so the
    // rule cannot be reduced to a remainder. Near misses such as "level03", "Level3" and a
    // trailing space must not match.
    const std::pair<const char*, const char*> table[] = {
        {"level1", "ilevel2"},     {"level14", "ilevel15"},   {"level15", "menusence"}, {"level16", "ilevel17"},
        {"level30", "menusence"},  {"level45", "menusence"},  {"level60", "menusence"}, {"level75", "ilevel76"},
        {"level90", "menusence"},  {"level105", "ilevel106"}, {"level119", "ilevel120"}, {"level120", "menusence"},
        {"level121", "clevel122"}, {"level122", "menusence"}, {"level123", ""},
        {"level0", ""},            {"Level3", ""},           {"level03", ""},
        {"level3 ", ""},           {"", ""},                  {"ilevel3", ""},
        {"hlevel1", "challenges"}, {"hlevel24", "challenges"}, {"hlevel25", ""},       {"hlevel0", ""},
    };
    for (const auto& [levelnumber, next] : table) EXPECT_EQ(GameManger::nextScene(levelnumber), next) << levelnumber;
}

TEST(GameManger, CompletingTheLastLevelOfAWorldReturnsToTheLevelSelectionAfterTwoAndAHalfSeconds) {
    TestGame tg;
    tg.store().set("isshowads", 3);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg, "level15"));
    tg.store().set("star", 15);
    manager(tg).levelcomplete();
    // Just short of 1.5 s, when the ad turn, the interstitial and the fade happen together; the
    // next wait steps over that moment.
    tg.seconds(1.45);
    EXPECT_EQ(tg.store().get("isshowads"), 3);
    EXPECT_EQ(countLines(tg, "#fade fadeout!"), 0);
    tg.seconds(0.1);
    EXPECT_EQ(tg.store().get("isshowads"), 4);
    EXPECT_EQ(manager(tg).isshowads, 4);
    EXPECT_EQ(adCount(tg, "interstitial-primary"), 1) << "an even turn shows the primary interstitial";
    EXPECT_EQ(countLines(tg, "#fade fadeout!"), 1);
    // Now 2.45 s after completion, and the last wait crosses the 2.5 s at which the scene is
    // loaded.
    tg.seconds(0.9);
    EXPECT_FALSE(sceneLoadTried(tg, "menusence"));
    tg.seconds(0.1);
    EXPECT_TRUE(sceneLoadTried(tg, "menusence"));
    EXPECT_EQ(tg.store().get("level15"), 3);
}

TEST(GameManger, CompletionOnAnOddAdTurnShowsNoInterstitialAndTheEndOfWorldFiveGoesOn) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg, "level75"));
    manager(tg).levelcomplete();
    tg.seconds(3.0);
    // A fresh store counts from 0, so this is turn 1, which is odd.
    EXPECT_EQ(tg.store().get("isshowads"), 1);
    EXPECT_EQ(adCount(tg, "interstitial-primary"), 0);
    EXPECT_TRUE(sceneLoadTried(tg, "ilevel76"));
}

// A room of the second list is rated under its own name and returns to the list; while the
// game has no such scene the player lands on the level selection instead of staying put.
TEST(GameManger, ARoomOfTheSecondListReturnsToTheList) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg, "hlevel24"));
    tg.store().set("star", 15);
    manager(tg).levelcomplete();
    tg.seconds(3.0);
    EXPECT_EQ(tg.store().get("hlevel24"), 3);
    EXPECT_TRUE(sceneLoadTried(tg, "challenges"));
    EXPECT_EQ(tg->scene().name, "challenges");
}

TEST(GameManger, ALevelNumberThatNamesNoLevelLoadsNothingAndSaysSo) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg, "level123"));
    // Ten stars are worth a rating of 2, which is stored although no scene follows.
    tg.store().set("star", 10);
    manager(tg).levelcomplete();
    tg.seconds(3.0);
    EXPECT_EQ(tg.store().get("level123"), 2) << "the rating key is the levelnumber itself";
    EXPECT_EQ(sceneLoads(tg), 1) << "only the fixture's own load";
    EXPECT_EQ(countLines(tg, " warning "), 1);
    EXPECT_EQ(tg->scene().name, "manager-level");
}

// The drawn range and the interstitial it must lead to: 1 the primary, 2 the secondary.
struct SkipCase {
    int range;
    int primary, secondary;
};

class ManagerSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(ManagerSkip, RatesThreeAndLeavesAfterTwoSecondsWithTheDrawnInterstitial) {
    const SkipCase c = GetParam();
    TestGame tg;
    tg.store().set("level7", 1);
    // The turn goes from 1 to 2. On completion an even turn shows the primary interstitial; here
    // the row with range 2 expects the secondary alone, so a skip goes by the range and not by the
    // turn.
    tg.store().set("isshowads", 1);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg, "level7", true));
    // Replaces the random draw made at start, so each row tests its own ad.
    manager(tg).range = c.range;
    tg.store().set("star", 2);
    tg.store().set("checkpointvalue", 1);
    tg.store().set("counterc1", 2);
    // Goes through the button, so its link to the manager is tested too. The level is loaded with
    // skipping on, as the button is not interactable otherwise.
    tg.get<rs::Button>("skip")->click();
    // A skip gives 3 at once, whatever the 2 stars or the earlier rating of 1 would say.
    EXPECT_EQ(tg.store().get("level7"), 3);
    for (const char* key : {"star", "checkpointvalue", "counterc1", "counterc2"}) EXPECT_EQ(tg.store().get(key), 0) << key;
    // The fade starts with the click, where completion waits 1.5 s for it.
    EXPECT_EQ(countLines(tg, "#fade fadeout!"), 1);
    // The two waits end at 1.95 s and 2.05 s, on either side of the 2 s after which the ad turn is
    // counted and the scene loaded.
    tg.seconds(1.95);
    EXPECT_FALSE(sceneLoadTried(tg, "ilevel8"));
    EXPECT_EQ(tg.store().get("isshowads"), 1);
    tg.seconds(0.1);
    EXPECT_TRUE(sceneLoadTried(tg, "ilevel8"));
    EXPECT_EQ(tg.store().get("isshowads"), 2);
    EXPECT_EQ(adCount(tg, "interstitial-primary"), c.primary);
    EXPECT_EQ(adCount(tg, "interstitial-secondary"), c.secondary);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ManagerSkip, ::testing::Values(SkipCase{1, 1, 0}, SkipCase{2, 0, 1}));

TEST(GameManger, IsFoundOnlyOnTheActiveEntityTaggedGameManger) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    EXPECT_EQ(GameManger::find(tg.game()), &manager(tg));
    // The tag is compared exactly, and the usual spelling of the word does not match.
    tg.byId("gm")->setTag("GameManager");
    EXPECT_EQ(GameManger::find(tg.game()), nullptr);
    // The right tag is put back first, so that being inactive is the only reason left for the
    // lookup to fail.
    tg.byId("gm")->setTag("GameManger");
    tg.byId("gm")->setActive(false);
    EXPECT_EQ(GameManger::find(tg.game()), nullptr);
}

TEST(GameManger, ALevelWithoutItsPartsPlaysOnWithoutCrashing) {
    TestGame tg;
    std::string error;
    // A level with nothing but the manager: no ball, hearts, texts, bar, audio source or cameras,
    // so each call below has to cope with a missing part.
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"gm","tag":"GameManger","components":[
        {"type":"GameManger","levelnumber":"level2"}]}]})", &error)) << error;
    // One frame lets the manager start before it is used.
    tg.frames(1);
    GameManger& gm = manager(tg);
    gm.OnZombiePush1();
    gm.OnHitDestroy();
    gm.OnHitDestroy1();
    gm.TotalStarDisplay();
    gm.Onjump();
    gm.Die();
    tg.seconds(0.5);  // the stomp reward has landed; the death has not led on yet
    // OnHitDestroy1 adds its star at once and OnHitDestroy adds one after the bounce. With no ball
    // there is none on the ground to rule the stomp out.
    EXPECT_EQ(tg.store().get("star"), 2);
    tg.seconds(2.5);
    EXPECT_FALSE(tg->log().errors().empty()) << "the missing audio source and character are reported";
    // The fresh store holds no lives, so the death leads to the level selection and not to a
    // restart.
    EXPECT_TRUE(sceneLoadTried(tg, "menusence")) << "no UIManager1: the death still leads on";
}

}  // namespace
