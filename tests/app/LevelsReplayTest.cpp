// Every level and room as shipped, after the first: the numbered levels "ilevel2" ... "ilevel120"
// that are built (kLevels below; the fights, whose bosses award the stars, beside them), the
// second list's rooms "hlevel1" ... "hlevel24" and the bonus levels "clevel121" and "clevel122":
// what each one brings beyond what every level must hold (tests/app/LevelContentTest.cpp checks that, and that each
// clear replay finishes its level with three marks), each replay taking every star without a
// hit, a window run with a screenshot of each, and the flow through each run of levels back to
// the level selection at the first level that does not exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "XServer.h"
#include "menus/LevelSelection.h"
#include "menus/ScreenFit.h"
#include "menus/ScrollBackground.h"
#include "menus/TileStrips.h"
#include "platform/camera/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/core/StateReport.h"
#include "platform/input/Replay.h"
#include "platform/physics/Collider.h"
#include "platform/render/Frame.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/PlayArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/GameManger.h"
#include "play/PlayTriggers.h"
#include "support/Command.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

const std::string kAssets = RS_SOURCE_DIR "/assets";

std::string replayOf(int n) { return kAssets + "/replays/ilevel" + std::to_string(n) + "-clear.replay"; }
std::string sceneOf(int n) { return "ilevel" + std::to_string(n); }

std::vector<std::string> traced(TestGame& tg, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : tg->trace().lines()) {
        const size_t space = line.find(' ');
        if (line.compare(space + 1, kind.size() + 1, kind + " ") == 0) out.push_back(line.substr(space + 2 + kind.size()));
    }
    return out;
}

std::map<std::string, int> countTypes(rs::Game& game) {
    std::map<std::string, int> n;
    for (const auto& e : game.scene().entities())
        for (const auto& c : e->components()) ++n[c->typeName()];
    return n;
}

const char* const kPickups[] = {"forstar", "forstarpartical", "Copy2D.forstarpartical"};
const int kLevels[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21,
                       22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 62, 63, 64, 65, 66, 67, 76, 77, 78, 91, 92, 106, 107, 108, 109, 110, 111, 112};
// The colour fight: five pickups, the award gives the rest.
constexpr int kColourFight = 30;
const char* const kWalkers[] = {"clonezom", "level2zombie", "level2zombiestatic", "clonezom1", "clonezom5", "zombiscript1", "escript"};

// ---- what each level holds ---------------------------------------------------------

TEST(Levels, EachMixesTheStarKindsHasAFlagItsHazardsAndItsNewIdea) {
    struct Case {
        int n;
        std::vector<std::string> idea;  // the behaviours that carry what the level introduces
    } cases[] = {
        {2, {"level2zombiestatic", "clonezom1"}},
        {3, {"tirgger1", "clonezom5"}},
        {4, {"mb", "playerparent", "tnew", "lestineffect", "escript"}},
        {5, {"tnew", "tirgger1", "mb", "zombiscript1", "escript", "level2zombiestatic", "clonezom5"}},
        {6, {"addforceonplayer", "addforceangle", "addforceonplayer1", "addforceonplayer2", "addforceonplayer3"}},
        {7, {"updownforce", "addforceonplayer1", "addforceonplayer2", "addforceonplayer3"}},
        {8, {"formovbleblock", "forwheel", "rotateit", "news", "playerparent", "addforceonplayer"}},
        {9, {"MovementPath", "FollowPath", "passrotate", "GearControl", "GC", "open2", "lestineffect", "rotateit"}},
        {10, {"addforceonplayer", "FollowPath", "formovbleblock", "GC", "open", "open1", "updownforce", "forwheel",
              "addforceonplayer1", "addforceonplayer3"}},
        {11, {"aimovetowardplayer", "level2zombiestatic", "mb", "clonezom"}},
        {12, {"fallowplayer", "fallowo", "aimovetowardplayer", "mb"}},
        {13, {"aimovetowardplayer2", "fallowplayer1", "fallowr", "tirgger1", "tnew", "mb"}},
        {14, {"fallowplayer", "fallowplayer1", "fallowplayer2", "fallowo", "fallowr", "fallowb", "aimovetowardplayer",
              "aimovetowardplayer2", "tirgger1", "mb"}},
        {16, {"forsmallbomb", "forsmallbomb2", "aimovetowardplayer"}},
        {17, {"zombiscript2", "bombintintite", "bombintintite1"}},  // the rolling bombs come from the spawners
        {18, {"fordongdestroy", "forsmallbomb", "bombintintite"}},
        {19, {"bombintintite", "bombintintite1", "bombintintite2", "open", "forsmallbomb2"}},
        {20, {"forsmallbomb", "forsmallbomb2", "fordongdestroy", "zombiscript2", "tirgger2", "bombintintite", "bombintintite1",
              "bombintintite2", "open"}},
        {21, {"passvarible", "passvarible1", "passvarible3", "open", "open1"}},
        {22, {"blockins", "blockins1", "passvarible2", "forsmallbomb2", "TriggerBinding"}},
        {23, {"blankingnew", "blankingnew1", "bombintintite", "desit2"}},  // the boulders come from the spawners
        {24, {"desit1", "passvarible", "passvarible3", "bombintintite", "open"}},
        {25, {"redyellow", "blueredjump", "colorboss2new", "blueredyellowzombie", "aimovetowardplayer1", "ColourMark", "mb"}},
        {26, {"blueyellowjump", "redyellow", "blueredjump", "blueredyellowzombie", "mb"}},
        {27, {"colorboss2new", "redyellow", "blueredyellowzombie", "mb"}},
        {28, {"blueredjump", "colorboss2new", "blueyellowjump", "blueredyellowzombie", "forsmallbomb2", "mb"}},
        {29, {"blueredyellowzombie", "colorboss2new", "redyellow", "blueredjump", "forsmallbomb2", "mb", "playerparent"}},
        {31, {"appearother", "desother", "clonezom", "aimovetowardplayer"}},
        {32, {"firecircle", "firecircle1", "l61", "l62", "NewBehaviourScript", "tirgger1"}},
        {33, {"followactive", "FollowPath", "MovementPath", "fallowo", "fallowr", "fallowb"}},
        {34, {"disablefallow", "enblefallow", "appearother", "desother", "clonezom"}},
        {35, {"orangedestoy", "reddestroy", "bluedestroy", "destroyother"}},
        {36, {"zombiscript12", "lestineffect", "mb"}},
        {37, {"zombiscript12", "lestineffect", "mb"}},
        {38, {"bombzombiescript", "zombiscript2", "fordongdestroy", "zombiscript12", "lestineffect", "mb"}},
        {39, {"Firezombie", "zombiscript12", "lestineffect", "mb"}},
        {40, {"zombiscript12", "bombzombiescript", "Firezombie", "zombiscript2", "fordongdestroy", "lestineffect", "mb"}},
        {41, {"clonezom3", "bombzombie4"}},
        {42, {"clonezom4", "blockins1", "open", "clonezom3", "bombzombie4"}},
        {43, {"zombiejump", "aimovetowardplayer1", "tirgger"}},
        {44, {"clonezom3", "bombzombie4", "clonezom4", "blockins1", "zombiejump", "zombiscript12"}},
        {46, {"cubezombie1"}},
        {47, {"cubezombie2", "cubezombie3", "open2"}},
        {48, {"clonezom2"}},
        {49, {"cubezombie4", "clonezom2"}},
        {50, {"cubezombie1", "zombiscript12", "addforceonplayer", "clonezom2"}},
        {51, {"cubezombie2", "Firezombie", "addforceonplayer", "clonezom2"}},
        {52, {"cubezombie3", "open2", "zombiscript12", "lestineffect", "mb", "cubezombie4"}},
        {53, {"cubezombie1", "clonezom3", "addforceonplayer", "clonezom2"}},
        {54, {"cubezombie2", "zombiejump", "aimovetowardplayer1", "bombzombie4", "addforceonplayer", "lestineffect"}},
        {55, {"cubezombie3", "open2", "clonezom4", "blockins1", "open", "clonezom2"}},
        {56, {"zombiscript12", "clonezom2", "zombiejump", "aimovetowardplayer1", "lestineffect"}},
        {57, {"cubezombie4", "clonezom3", "addforceonplayer", "clonezom2"}},
        {58, {"cubezombie2", "FollowPath", "MovementPath", "playerparent", "clonezom3", "bombzombie4"}},
        {59, {"cubezombie3", "open2", "clonezom3", "clonezom2", "zombiejump", "aimovetowardplayer1", "lestineffect"}},
        {61, {"zombiscript"}},
        {62, {"fallowbomby", "fallowbomby1", "fallowbomby2", "fallowplayer", "fallowplayer1", "fallowplayer2"}},
        {63, {"zomhead", "bombintintite1", "zombiscript", "fallowbomby1", "fallowbomby2"}},
        {64, {"zomhead", "bombintintite1", "zombiscript", "fallowbomby", "fallowbomby1", "fallowbomby2"}},
        {65, {"zombiscript", "fallowbomby1", "addforceonplayer"}},
        {66, {"fallowbomby", "fallowbomby1", "fallowbomby2", "FollowPath", "zombiscript"}},
        {67, {"zomhead", "bombintintite1", "zombiscript", "fallowbomby1", "fallowbomby2", "addforceonplayer"}},
        {76, {"addforceonplayer", "zombiscript", "clonezom2", "clonezom3", "cubezombie1"}},
        {77, {"fallowbomby", "fallowbomby1", "fallowbomby2", "fallowplayer", "fallowplayer1", "fallowplayer2", "addforceonplayer", "clonezom2"}},
        {78, {"clonezom2", "fallowbomby", "fallowplayer", "addforceonplayer"}},
        {91, {"zombiscript", "aimovetowardplayer", "cubezombie2", "addforceonplayer"}},
        {92, {"clonezom2", "clonezom3", "aimovetowardplayer", "addforceonplayer", "zombiscript"}},
        {106, {"zombiscript", "cubezombie1", "fallowbomby1", "fallowplayer1", "addforceonplayer", "clonezom2"}},
        {107, {"cubezombie2", "Firezombie", "zombiejump", "lestineffect", "fallowbomby1", "fallowplayer1", "addforceonplayer"}},
        {108, {"cubezombie3", "open2", "zombiscript12", "lestineffect", "mb", "fallowbomby", "fallowplayer", "clonezom3", "clonezom2"}},
        {109, {"blueredyellowzombie", "mb", "playerparent", "clonezom2", "bombintintite1", "zomhead"}},
        {110, {"aimovetowardplayer2", "level2zombiestatic", "cubezombie4", "forsmallbomb2"}},
        {111, {"appearother", "desother", "fallowo", "fallowplayer", "mb", "aimovetowardplayer", "cubezombie4"}},
        {112, {"aimovetowardplayer2", "clonezom2", "fallowbomby1", "fallowplayer1", "cubezombie4", "forsmallbomb2"}},
    };
    std::set<std::string> walkers;
    for (const Case& c : cases) {
        SCOPED_TRACE(sceneOf(c.n));
        TestGame tg;
        std::string error;
        ASSERT_TRUE(tg.loadFile(sceneOf(c.n), &error)) << error;
        const auto types = countTypes(tg.game());
        auto count = [&](const std::string& t) { return types.count(t) ? types.at(t) : 0; };
        for (const char* kind : kPickups) EXPECT_GE(count(kind), 3) << "the three pickup kinds are mixed: " << kind;
        EXPECT_GE(count("myflag") + count("myflag1"), 1) << "at least one checkpoint";
        EXPECT_GE(count("DPE") + count("tirgger") + count("tirgger1") + count("tnew"), 2) << "killing hazards";
        EXPECT_EQ(count("TouchControl"), 3) << "left, right and jump on screen";
        for (const std::string& t : c.idea) EXPECT_GT(count(t), 0) << t;
        for (const char* w : kWalkers)
            if (count(w)) walkers.insert(w);
    }
    for (const char* w : kWalkers) EXPECT_TRUE(walkers.count(w)) << w << " walks in none of these levels";
}

TEST(Levels, TheColourFightHoldsThreeBossesSixTargetsTheirLampsTheCountAndTheGate) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.loadFile(sceneOf(kColourFight), &error)) << error;
    const auto types = countTypes(tg.game());
    auto count = [&](const std::string& t) { return types.count(t) ? types.at(t) : 0; };
    EXPECT_EQ(count("colorbosscontroller"), 1);
    EXPECT_EQ(count("bosslevel2"), 3);
    EXPECT_EQ(count("tirgger4"), 6);
    EXPECT_EQ(count("ColourTargetCount"), 6) << "one under each camera";
    EXPECT_EQ(count("TouchControl"), 3);
    // Each target is struck by one colour, two of each, and has its own lamp and lit look.
    std::map<std::string, int> colours;
    std::set<const rs::Entity*> lamps, lit;
    for (const auto& e : tg->scene().entities())
        if (const auto* t = e->get<tirgger4>()) {
            ++colours[t->Tag];
            ASSERT_TRUE(t->heart && t->nextObject) << e->id();
            lamps.insert(t->heart.get());
            lit.insert(t->nextObject.get());
            EXPECT_FALSE(t->nextObject->activeSelf()) << e->id() << " starts unlit";
        }
    EXPECT_EQ(colours, (std::map<std::string, int>{{"bluet", 2}, {"redt", 2}, {"yellowt", 2}}));
    EXPECT_EQ(lamps.size(), 6u);
    EXPECT_EQ(lit.size(), 6u);
}

TEST(Levels, TheDrawnGroundFollowsTheGroundThatCollides) {
    std::string out;
    std::string files;
    for (int n : kLevels) files += " " + kAssets + "/scenes/" + sceneOf(n) + ".json";
    files += " " + kAssets + "/scenes/" + sceneOf(15) + ".json";
    files += " " + kAssets + "/scenes/" + sceneOf(kColourFight) + ".json";
    EXPECT_EQ(rs::test::runCommand("python3 " RS_SOURCE_DIR "/tools/levels/ground_outline.py --check" + files, &out), 0) << out;
}

// ---- the backgrounds of the levels that hang them under their cameras ---------------------

void under(rs::Entity& e, std::vector<rs::Entity*>& out) {
    out.push_back(&e);
    for (rs::Transform* child : e.transform().children()) under(child->entity(), out);
}

TEST(LevelBackdrops, EachHangsUnderTheCameraInPlayFillsTheViewAndDrawsBehindEverything) {
    for (int n : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 36, 37, 38, 39, 40}) {
        SCOPED_TRACE(sceneOf(n));
        TestGame tg;
        std::string error;
        ASSERT_TRUE(tg.loadFile(sceneOf(n), &error)) << error;
        rs::Replay replay;
        ASSERT_TRUE(replay.load(replayOf(n), &error)) << error;
        auto click = [](const std::string&) {};
        while (tg->time().unscaledTime < 12) {  // into the level, the ball rolling
            replay.apply(tg->time().unscaledTime, tg->devices(), click);
            tg.frames(1);
        }
        const rs::Camera* camera = rs::activeCamera(tg.game());
        ASSERT_NE(camera, nullptr);
        rs::Entity& cam = camera->entity();
        std::vector<rs::Entity*> backdrop;
        under(cam, backdrop);
        const rs::Vec2 centre = cam.transform().position().xy();
        const float halfW = camera->viewWidth() / 2;

        int skies = 0, strips = 0, loops = 0;
        for (rs::Entity* e : backdrop) {
            if (e->get<ratio>()) {
                ++skies;
                const rs::Sprite& sky = *e->get<rs::Sprite>();
                EXPECT_NEAR(sky.boundsSize().x, camera->viewWidth(), 1e-3) << "the sky is as wide as the view";
                EXPECT_GE(sky.boundsSize().y, camera->viewHeight()) << "and at least as high";
                EXPECT_NEAR(sky.boundsCentre().x, centre.x, 1e-3);
            }
            if (TileStrip* strip = e->get<TileStrip>()) {
                ++strips;
                float lo = 1e9f, hi = -1e9f;
                for (const auto& tile : strip->sprites) {
                    ASSERT_TRUE(tile);
                    lo = std::min(lo, tile->boundsCentre().x - tile->boundsSize().x / 2);
                    hi = std::max(hi, tile->boundsCentre().x + tile->boundsSize().x / 2);
                }
                EXPECT_LE(lo, centre.x - halfW) << e->id() << " leaves a gap on the left";
                EXPECT_GE(hi, centre.x + halfW) << e->id() << " leaves a gap on the right";
            }
            if (e->get<ScrollBackground>()) ++loops;
        }
        EXPECT_EQ(skies, 1);
        EXPECT_EQ(strips, 3) << "clouds, mountains and bushes";
        EXPECT_EQ(loops, 1) << "one hill loop, and its copy does not loop again";

        // Everything of the backdrop draws under everything else of the world.
        int deepestPlay = 1 << 30, highestBackdrop = -(1 << 30);
        for (const auto& e : tg->scene().entities()) {
            const rs::Sprite* sprite = e->get<rs::Sprite>();
            if (!sprite || !e->activeInHierarchy()) continue;
            const bool ofBackdrop = std::find(backdrop.begin(), backdrop.end(), e.get()) != backdrop.end();
            if (ofBackdrop)
                highestBackdrop = std::max(highestBackdrop, sprite->order);
            else
                deepestPlay = std::min(deepestPlay, sprite->order);
        }
        EXPECT_LT(highestBackdrop, deepestPlay);
    }
}

// ---- the clear replays ---------------------------------------------------------------

// Plays a level's replay in-process, as the runner does, until the level is rated.
struct Played {
    std::vector<std::string> untaken;  // star pickups still in play when the goal was reached
    int rating = 0;
    int lowestHealth = 3;
    int bombsCounted = 0;  // "bombcounter1" at the goal
    uint64_t stateHash = 0;  // the whole game's state at the goal
};

// `watch` sees the game after every frame; `key` is the level's rating key.
Played playToTheGoal(const std::string& scene, const std::string& key, size_t pickupsHeld,
                     const std::function<void(TestGame&)>& watch = {}) {
    Played p;
    TestGame tg;
    std::string error;
    rs::Replay replay;
    if (!tg.loadFile(scene, &error) || !replay.load(kAssets + "/replays/" + scene + "-clear.replay", &error)) {
        ADD_FAILURE() << error;
        return p;
    }
    std::vector<std::string> pickups;
    for (const auto& e : tg->scene().entities())
        for (const char* kind : kPickups)
            for (const auto& c : e->components())
                if (c->typeName() == kind) pickups.push_back(e->id());
    EXPECT_EQ(pickups.size(), pickupsHeld);
    auto click = [&](const std::string& id) {
        if (rs::Entity* e = tg.byId(id))
            for (const auto& c : e->components()) rs::invokeOperation(*c, "click");
    };
    while (tg.store().get(key) == 0 && tg->time().unscaledTime < replay.lastTime() + 3) {
        replay.apply(tg->time().unscaledTime, tg->devices(), click);
        tg.frames(1);
        p.lowestHealth = std::min(p.lowestHealth, tg.store().get("life1"));
        if (watch) watch(tg);
    }
    p.rating = tg.store().get(key);
    p.bombsCounted = tg.store().get("bombcounter1");
    p.stateHash = rs::stateHash(tg.game());
    // A taken pickup is gone, or on its way out with its shape switched off.
    for (const std::string& id : pickups) {
        rs::Entity* e = tg.byId(id);
        if (!e || e->pendingDestroy()) continue;
        const rs::CircleCollider* shape = e->get<rs::CircleCollider>();
        if (shape && shape->isEnabled()) p.untaken.push_back(id);
    }
    return p;
}

Played playToTheGoal(int n, size_t pickupsHeld = 15, const std::function<void(TestGame&)>& watch = {}) {
    return playToTheGoal(sceneOf(n), "level" + std::to_string(n), pickupsHeld, watch);
}

TEST(LevelReplays, EachTakesEveryStarPickupWithoutAHitBeforeTheGoal) {
    for (int n : kLevels) {
        SCOPED_TRACE(sceneOf(n));
        const Played p = playToTheGoal(n);
        EXPECT_EQ(p.rating, 3);
        EXPECT_TRUE(p.untaken.empty()) << "not taken: " << ::testing::PrintToString(p.untaken);
        EXPECT_EQ(p.lowestHealth, 3) << "a clear run never needs a hit";
        // Level 19 teaches the bins: its two auto-binned bombs and the one the ball rolls in count.
        if (n == 19) EXPECT_GE(p.bombsCounted, 3);
    }
}

// The bonus levels after world 8: each clear replay takes every star without a hit and ends in
// the same state twice; the first leads into the second, the second back to the level selection.
TEST(LevelReplays, TheBonusLevelsTakeEveryStarTwiceAlikeAndLeadOnThenBack) {
    for (int n : {121, 122}) {
        const std::string scene = "clevel" + std::to_string(n), key = "level" + std::to_string(n);
        SCOPED_TRACE(scene);
        const Played first = playToTheGoal(scene, key, 15);
        EXPECT_EQ(first.rating, 3);
        EXPECT_TRUE(first.untaken.empty()) << "not taken: " << ::testing::PrintToString(first.untaken);
        EXPECT_EQ(first.lowestHealth, 3);
        const Played second = playToTheGoal(scene, key, 15);
        EXPECT_NE(first.stateHash, 0u);
        EXPECT_EQ(second.stateHash, first.stateHash);
    }
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.loadFile("clevel121", &error)) << error;
    for (const char* next : {"clevel122", "menusence"}) {
        tg.seconds(0.5);
        GameManger* manager = tg.get<GameManger>("GameManger");
        ASSERT_NE(manager, nullptr);
        tg.store().set("star", 15);
        manager->levelcomplete();
        tg.seconds(3);
        EXPECT_EQ(tg->scene().name, next);
    }
    EXPECT_EQ(tg.store().get("level121"), 3);
    EXPECT_EQ(tg.store().get("level122"), 3);
}

// World 1's fight: the boss's own bombs beat it while the ball keeps out of its way, the first
// within ten seconds; the gate falls at the sixth, the boss bursts and is gone, and the award
// alone rates the level.
TEST(LevelReplays, TheFightsReplayWinsItThenCrossesTheArenaToTheGoal) {
    double firstHit = -1, sixthHit = -1, bossGone = -1, gateGone = -1;
    int hitsSeen = 0;
    const Played p = playToTheGoal(15, 6, [&](TestGame& tg) {
        const double now = tg->time().unscaledTime;
        const int hits = tg.store().get("counterboss1");
        EXPECT_LE(hits, hitsSeen + 1) << "one hit at a time, at " << now;
        hitsSeen = std::max(hitsSeen, hits);
        if (hits >= 1 && firstHit < 0) firstHit = now;
        if (hits >= 6 && sixthHit < 0) sixthHit = now;
        if (!tg.byId("gate") && gateGone < 0) gateGone = now;
        if (!tg.byId("boss") && bossGone < 0) bossGone = now;
    });
    EXPECT_EQ(p.rating, 3);
    EXPECT_TRUE(p.untaken.empty()) << "not taken: " << ::testing::PrintToString(p.untaken);
    EXPECT_EQ(p.lowestHealth, 3);
    EXPECT_EQ(hitsSeen, 6);
    EXPECT_GT(firstHit, 0);
    EXPECT_LT(firstHit, 10) << "the first bomb shows how the boss is hurt";
    EXPECT_NEAR(gateGone, sixthHit, 0.1) << "the way to the goal opens with the sixth hit";
    EXPECT_NEAR(bossGone - sixthHit, 4, 0.1) << "after its four-second end";
}

// A ball that waits at the gate and rolls for the goal the moment the sixth hit opens it still
// finds the award in: the way is longer than the boss's four-second end.
TEST(LevelReplays, TheFightsGoalIsFurtherThanTheBossTakesToEnd) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.loadFile(sceneOf(15), &error)) << error;
    while (tg.store().get("counterboss1") < 6 && tg->time().unscaledTime < 120) tg.frames(1);
    ASSERT_EQ(tg.store().get("counterboss1"), 6);
    rs::Entity* ball = nullptr;
    for (const auto& e : tg->scene().entities())
        if (e->tag() == "p" && e->activeInHierarchy()) ball = e.get();
    ASSERT_NE(ball, nullptr);
    ball->transform().setPosition({18.4f, 0.55f, 0});
    tg->devices().press("<Keyboard>/rightArrow");
    while (tg.store().get("level15") == 0 && tg->time().unscaledTime < 130) tg.frames(1);
    EXPECT_EQ(tg.store().get("level15"), 3);
}

// The switch-armed fights: the ball arms the boss at the pads and stomps it, one hit at a time,
// every pickup taken and no heart lost; the boss goes a second after its last hit, and what barred
// the way on goes with it.
TEST(LevelReplays, TheSwitchArmedFightsAreWonOneArmedStompAtATime) {
    struct Fight {
        int n;
        int hits;
        const char* wall;
    };
    for (const Fight f : {Fight{75, 7, "fence"}, Fight{105, 6, "barrier"}}) {
        SCOPED_TRACE(sceneOf(f.n));
        int hitsSeen = 0, score = 0;
        double lastHit = -1, bossGone = -1, wallGone = -1;
        const Played p = playToTheGoal(f.n, 15, [&](TestGame& tg) {
            const double now = tg->time().unscaledTime;
            const int hits = tg.store().get("zhcounter");
            EXPECT_LE(hits, hitsSeen + 1) << "one hit at a time, at " << now;
            if (hits > hitsSeen) lastHit = now;
            hitsSeen = std::max(hitsSeen, hits);
            if (!tg.byId("boss") && bossGone < 0) bossGone = now;
            if (!tg.byId(f.wall) && wallGone < 0) wallGone = now;
            score = tg.store().get("level24score");
        });
        EXPECT_EQ(p.rating, 3);
        EXPECT_TRUE(p.untaken.empty()) << "not taken: " << ::testing::PrintToString(p.untaken);
        EXPECT_EQ(p.lowestHealth, 3);
        EXPECT_EQ(hitsSeen, f.hits);
        EXPECT_NEAR(bossGone - lastHit, 1.0, 0.1) << "its end takes a second";
        EXPECT_NEAR(wallGone, bossGone, 0.05);
        EXPECT_EQ(score, f.n == 105 ? 15 : 0) << "only the standing boss writes its score key";
    }
}

TEST(Levels, EveryCharacterOfTheIdolFightCarriesItsLooksAndThePadsNameTheBoss) {
    for (int n : {75, 105}) {
        SCOPED_TRACE(sceneOf(n));
        TestGame tg;
        std::string error;
        ASSERT_TRUE(tg.loadFile(sceneOf(n), &error)) << error;
        for (int c = 1; c <= 6; ++c) {
            rs::Entity* ball = tg.byId("chars.c" + std::to_string(c));
            ASSERT_NE(ball, nullptr);
            const bool looks = std::any_of(ball->components().begin(), ball->components().end(),
                                           [](const auto& k) { return k->typeName() == "forboss1"; });
            EXPECT_EQ(looks, n == 105) << "chars.c" << c;
        }
        const std::map<std::string, int> types = countTypes(tg.game());
        EXPECT_EQ(types.count(n == 75 ? "boss4" : "boss1"), 1u);
        for (const char* kind : {"redoff", "greenoff", "reds", "greens"}) EXPECT_EQ(types.at(kind), 1) << kind;
    }
}

// World 6's fight: seven hits on the rolling Warden, one at a time, each but the last freeing its
// own minion through its own cell, no heart lost; the way block goes with the Warden.
TEST(LevelReplays, TheWardensFightIsWonHitByHitWithAMinionBetweenHits) {
    int hitsSeen = 0, cellsOpen = 0;
    bool blockWhileAlive = true;
    const Played p = playToTheGoal(90, 15, [&](TestGame& tg) {
        const int hits = tg.store().get("lagcounternew");
        EXPECT_LE(hits, hitsSeen + 1) << "one hit at a time";
        hitsSeen = std::max(hitsSeen, hits);
        int open = 0;
        for (int k = 1; k <= 6; ++k) open += tg.byId("cell" + std::to_string(k) + ".floor") == nullptr;
        EXPECT_LE(open, std::min(hits, 6)) << "a cell opens only with its hit";
        cellsOpen = std::max(cellsOpen, open);
        if (tg.byId("boss") && !tg.byId("wayblock")) blockWhileAlive = false;
    });
    EXPECT_EQ(p.rating, 3);
    EXPECT_EQ(p.lowestHealth, 3);
    EXPECT_EQ(hitsSeen, 7);
    EXPECT_EQ(cellsOpen, 6);
    EXPECT_TRUE(blockWhileAlive) << "the way on opens only with the Warden's end";
}

// World 8's fight, from a fresh store and from one that an earlier level left with "leftforce" 1
// and the fourth character chosen (whose body the scene's references do not name): the count
// passes 11 with no heart lost, "level36score" is written, and the wall goes with the Tally.
TEST(LevelReplays, TheTallysFightIsWonFromAFreshStoreAndFromOneCarryingASideKeyAndAnotherCharacter) {
    struct Start {
        const char* name;
        int leftforce, selection;
    };
    for (const Start start : {Start{"fresh", 0, 0}, Start{"carried", 1, 4}}) {
        SCOPED_TRACE(start.name);
        TestGame tg;
        tg.store().set("leftforce", start.leftforce);
        tg.store().set("selection", start.selection);
        std::string error;
        rs::Replay replay;
        ASSERT_TRUE(tg.loadFile(sceneOf(120), &error)) << error;
        ASSERT_TRUE(replay.load(replayOf(120), &error)) << error;
        int lowest = 3;
        bool wallWhileAlive = true;
        while (tg.store().get("level120") == 0 && tg->time().unscaledTime < replay.lastTime() + 3) {
            replay.apply(tg->time().unscaledTime, tg->devices(), [](const std::string&) {});
            tg.frames(1);
            lowest = std::min(lowest, tg.store().get("life1"));
            if (tg.byId("boss") && !tg.byId("shutwall")) wallWhileAlive = false;
        }
        EXPECT_EQ(tg.store().get("level120"), 3);
        EXPECT_EQ(tg.store().get("level36score"), 15);
        EXPECT_EQ(tg.store().get("level48score"), 15) << "the waves' controller saw the count pass 5";
        EXPECT_GT(tg.store().get("mylagcounter"), 11);
        EXPECT_EQ(lowest, 3);
        EXPECT_TRUE(wallWhileAlive);
        EXPECT_TRUE(tg->log().errors().empty());
    }
}

TEST(LevelReplays, TheColourFightIsWonWithEveryPickupSixTargetsAndOneAward) {
    TestGame tg;
    std::string error;
    rs::Replay replay;
    ASSERT_TRUE(tg.loadFile(sceneOf(kColourFight), &error)) << error;
    ASSERT_TRUE(replay.load(replayOf(kColourFight), &error)) << error;
    int lowestHealth = 3;
    double gateOpenedAt = -1;
    int starsAtTheGate = 0;
    long frame = 0, gateFrame = -1;
    while (tg.store().get("level30") == 0 && tg->time().unscaledTime < replay.lastTime() + 3) {
        replay.apply(tg->time().unscaledTime, tg->devices(), [](const std::string&) {});
        tg.frames(1);
        lowestHealth = std::min(lowestHealth, tg.store().get("life1"));
        ++frame;
        if (gateFrame >= 0 && frame == gateFrame + 30)
            EXPECT_LT(tg.store().get("star"), starsAtTheGate + 15) << "the award is given once";
        rs::Entity* gate = tg.byId("gate");
        if (gateOpenedAt < 0 && gate && !gate->activeSelf()) {
            gateOpenedAt = tg->time().unscaledTime;
            gateFrame = frame;
            starsAtTheGate = tg.store().get("star");
            EXPECT_EQ(tg.store().get("colorboss"), 6);
            for (int i = 1; i <= 6; ++i) {
                rs::Entity* lit = tg.byId("lit" + std::to_string(i));
                EXPECT_TRUE(lit && lit->activeSelf()) << "target " << i << " lit";
                EXPECT_EQ(tg.byId("lamp" + std::to_string(i)), nullptr) << "lamp " << i << " out";
            }
        }
    }
    EXPECT_GT(gateOpenedAt, 0) << "the sixth target opened the gate";
    EXPECT_GE(starsAtTheGate, 15);
    EXPECT_EQ(tg.store().get("level30"), 3);
    EXPECT_EQ(tg.store().get("level30abc"), 3);
    EXPECT_EQ(lowestHealth, 3) << "a clear run never needs a hit";
}

// The second list's rooms without a fight: each replay takes every pickup without a hit, rates
// the room under its own name, and ends in the same state every time.
const char* const kRooms[] = {"hlevel1", "hlevel2", "hlevel3"};

TEST(LevelReplays, EachRoomTakesEveryStarPickupWithoutAHitAndEndsInTheSameStateTwice) {
    for (const char* room : kRooms) {
        SCOPED_TRACE(room);
        const Played first = playToTheGoal(room, room, 15);
        EXPECT_EQ(first.rating, 3);
        EXPECT_TRUE(first.untaken.empty()) << "not taken: " << ::testing::PrintToString(first.untaken);
        EXPECT_EQ(first.lowestHealth, 3) << "a clear run never needs a hit";
        EXPECT_NE(first.stateHash, 0u);
        EXPECT_EQ(playToTheGoal(room, room, 15).stateHash, first.stateHash);
    }
}

// The second list's last room: each touch of the roller is one hit, its hands drop a second after
// the third and the fifth, the sixth bursts it with the score key and takes the wall before the
// goal, never the goal; with the nine pickups the hits make the fifteen stars, and the run ends in
// the same state every time.
TEST(LevelReplays, TheHandyRollerIsBeatenInSixHitsLosingItsHandsAtThreeAndFiveThenTheRoomIsRated) {
    double thirdHit = -1, fifthHit = -1, sixthHit = -1, leftHandGone = -1, rightHandGone = -1, blockerGone = -1;
    int hitsSeen = 0;
    bool exitStood = true;
    auto watch = [&](TestGame& tg) {
        const double now = tg->time().unscaledTime;
        const int hits = tg.store().get("zhcounter");
        EXPECT_LE(hits, hitsSeen + 1) << "one hit at a time, at " << now;
        hitsSeen = std::max(hitsSeen, hits);
        if (hits >= 3 && thirdHit < 0) thirdHit = now;
        if (hits >= 5 && fifthHit < 0) fifthHit = now;
        if (hits >= 6 && sixthHit < 0) sixthHit = now;
        if (!tg.byId("boss.lefthand") && leftHandGone < 0) leftHandGone = now;
        if (!tg.byId("boss.righthand") && rightHandGone < 0) rightHandGone = now;
        if (!tg.byId("blocker") && blockerGone < 0) {
            blockerGone = now;
            EXPECT_EQ(tg.store().get("level12score"), 15);
        }
        exitStood = exitStood && tg.byId("exit");
    };
    const Played first = playToTheGoal("hlevel24", "hlevel24", 9, watch);
    EXPECT_EQ(first.rating, 3);
    EXPECT_TRUE(first.untaken.empty()) << "not taken: " << ::testing::PrintToString(first.untaken);
    EXPECT_EQ(first.lowestHealth, 3);
    EXPECT_EQ(hitsSeen, 6);
    EXPECT_NEAR(leftHandGone - thirdHit, 1, 0.1);
    EXPECT_NEAR(rightHandGone - fifthHit, 1, 0.1);
    EXPECT_NEAR(blockerGone - sixthHit, 1.1, 0.1) << "0.4 s, then its 0.7 s burst";
    EXPECT_TRUE(exitStood);

    const Played second = playToTheGoal("hlevel24", "hlevel24", 9);
    EXPECT_NE(first.stateHash, 0u);
    EXPECT_EQ(second.stateHash, first.stateHash);
}

// The roller names the first character; with another one chosen it plays against that ball.
TEST(LevelReplays, TheHandyRollerIsBeatenWithAnyCharacterChosen) {
    TestGame tg;
    tg.store().set("selection", 4);
    std::string error;
    rs::Replay replay;
    ASSERT_TRUE(tg.loadFile("hlevel24", &error)) << error;
    ASSERT_TRUE(replay.load(kAssets + "/replays/hlevel24-clear.replay", &error)) << error;
    while (tg.store().get("hlevel24") == 0 && tg->time().unscaledTime < replay.lastTime() + 3) {
        replay.apply(tg->time().unscaledTime, tg->devices(), [](const std::string&) {});
        tg.frames(1);
    }
    EXPECT_EQ(tg.byId("chars.c1"), nullptr) << "the first character was not chosen";
    EXPECT_EQ(tg.store().get("level12score"), 15);
    EXPECT_EQ(tg.store().get("hlevel24"), 3);
}
// The halting fights: each stomp counts one at a time and halts the slab until what it let out
// has run its course (world 3: its minion, one out at a time and gone before the next stomp;
// world 4: its bomb, whose blast counts once), the gate goes with the defeat, the award alone
// rates the level, and no hit is needed.
struct HaltingFight {
    int n;
    const char* counter;  // stomps (world 3) or blasts (world 4) counted
    int counted;          // at the defeat
};

class HaltingFights : public ::testing::TestWithParam<HaltingFight> {};

TEST_P(HaltingFights, TheReplayWinsTheFightOneCountAtATimeWithoutAHit) {
    const HaltingFight f = GetParam();
    int seen = 0, mostOut = 0;
    double gateGone = -1, bossGone = -1;
    const Played p = playToTheGoal(f.n, 6, [&](TestGame& tg) {
        const int count = tg.store().get(f.counter);
        EXPECT_LE(count, seen + 1) << "one at a time, at " << tg->time().unscaledTime;
        seen = std::max(seen, count);
        int out = 0;  // minions walking, or bombs burning
        for (const auto& e : tg->scene().entities())
            if (e->activeInHierarchy() && !e->pendingDestroy())
                out += (e->id().size() == 2 && e->id()[0] == 'm') || (e->tag() == "bomb" && e->id().find('~') != std::string::npos);
        mostOut = std::max(mostOut, out);
        rs::Entity* gate = tg.byId("gate");
        if (gateGone < 0 && gate && !gate->activeSelf()) gateGone = tg->time().unscaledTime;
        if (bossGone < 0 && !tg.byId("boss")) bossGone = tg->time().unscaledTime;
    });
    EXPECT_EQ(p.rating, 3);
    EXPECT_EQ(p.lowestHealth, 3) << "a clear run never needs a hit";
    EXPECT_EQ(seen, f.counted);
    EXPECT_EQ(mostOut, 1) << "the slab stays halted until what it let out is done";
    EXPECT_GT(gateGone, 0);
    EXPECT_GT(bossGone, gateGone) << "the gate goes as the defeat begins";
}

INSTANTIATE_TEST_SUITE_P(LevelReplays, HaltingFights,
                         ::testing::Values(HaltingFight{45, "boss3counter", 7},
                                           HaltingFight{60, "boss4counter", 6}),
                         [](const auto& info) { return "ilevel" + std::to_string(info.param.n); });

// Every world text the player is shown during the level's clear run, checked every tenth of a
// second: hints whole inside the play area (below the HUD, inside the screen), the signpost on
// its board. What is out of place, as "id at time".
std::vector<std::string> textsOutOfPlace(const std::string& scene, const std::string& key) {
    std::vector<std::string> bad;
    TestGame tg;
    std::string error;
    EXPECT_TRUE(tg.loadFile(scene, &error)) << error;
    rs::Replay replay;
    EXPECT_TRUE(replay.load(kAssets + "/replays/" + scene + "-clear.replay", &error)) << error;
    rs::DrawList list;
    for (long frame = 1; tg.store().get(key) == 0 && tg->time().unscaledTime < replay.lastTime() + 3; ++frame) {
        replay.apply(tg->time().unscaledTime, tg->devices(), [](const std::string&) {});
        tg.frames(1);
        if (frame % 6 || tg.store().get(key) != 0) continue;  // once the level is finished, the card covers it
        const rs::PlayArea area = rs::playArea(tg.game());
        EXPECT_TRUE(area.found);
        EXPECT_GT(rs::uiSystem(tg.game()).topBand(), 100) << "the HUD marks its band";
        rs::collectFrame(tg.game(), list);
        for (const rs::DrawCommand& c : list.commands()) {
            const auto* text = static_cast<const rs::Text*>(c.source);
            if (c.shape != rs::ShapeKind::Text || c.space != rs::Space::World || c.color.a <= 0.01f || !text) continue;
            if (!text->keepInView) continue;  // the signpost's name, on its board
            float width = 0;
            size_t lines = 0;
            for (size_t from = 0; from <= c.text.size(); ++lines) {
                const size_t to = std::min(c.text.find('\n', from), c.text.size());
                width = std::max(width, std::min(c.size.x, tg->backend().textWidth(c.text.substr(from, to - from), c.size.y)));
                from = to + 1;
            }
            const rs::Vec2 half{width / 2, c.size.y * rs::kLineSpacing * float(lines) / 2};
            const bool inside = c.position.x - half.x >= area.lo.x - 0.01f && c.position.x + half.x <= area.hi.x + 0.01f &&
                                c.position.y - half.y >= area.lo.y - 0.01f && c.position.y + half.y <= area.hi.y + 0.01f;
            if (!inside) bad.push_back(text->entity().id() + " at " + std::to_string(tg->time().unscaledTime));
        }
    }
    EXPECT_EQ(tg.store().get(key), 3) << "the run reached the exit";
    return bad;
}

TEST(LevelReplays, EveryHintIsWholeBelowTheHudAndInsideTheScreenWhileItShows) {
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 75, 76, 77, 78, 91, 92, 105, 106, 107, 108, 109, 110, 111, 112}) {
        SCOPED_TRACE(sceneOf(n));
        const std::vector<std::string> bad = textsOutOfPlace(sceneOf(n), "level" + std::to_string(n));
        EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
    }
    const std::vector<std::string> bad = textsOutOfPlace("hlevel24", "hlevel24");
    EXPECT_TRUE(bad.empty()) << "hlevel24: " << ::testing::PrintToString(bad);
    for (const char* room : kRooms) {
        const std::vector<std::string> inRoom = textsOutOfPlace(room, room);
        EXPECT_TRUE(inRoom.empty()) << room << ": " << ::testing::PrintToString(inRoom);
    }
    for (int n : {121, 122}) {
        const std::vector<std::string> bonus = textsOutOfPlace("clevel" + std::to_string(n), "level" + std::to_string(n));
        EXPECT_TRUE(bonus.empty()) << "clevel" << n << ": " << ::testing::PrintToString(bonus);
    }
}

// ---- the flow through each run of levels --------------------------------------------------

// Completes each level from `first` to `last` in turn, as the exit does, starting in `first`.
void completeInTurn(TestGame& tg, int first, int last) {
    tg.store().set("totallives", 5);
    std::string error;
    ASSERT_TRUE(tg.loadFile(sceneOf(first), &error)) << error;
    for (int n = first; n <= last; ++n) {
        SCOPED_TRACE(sceneOf(n));
        ASSERT_EQ(tg->scene().name, sceneOf(n));
        tg.seconds(0.5);
        GameManger* manager = tg.get<GameManger>("GameManger");
        ASSERT_NE(manager, nullptr);
        tg.store().set("star", 15);
        manager->levelcomplete();
        EXPECT_EQ(tg.store().get("level" + std::to_string(n)), 3);
        EXPECT_EQ(tg.store().get("star"), 0) << "the attempt is cleared";
        tg.seconds(2.4);
        EXPECT_EQ(tg->scene().name, sceneOf(n)) << "the fade and the wait come first";
        tg.seconds(0.2);
    }
}

// The run went through `first` ... `last` and back to the level selection: the level after
// `last` is missing, or `last` ends its world.
void expectBackAtTheLevelSelection(TestGame& tg, int first, int last, bool worldEnd = false) {
    std::vector<std::string> scenes;
    for (int n = first; n <= last; ++n) scenes.push_back(sceneOf(n));
    scenes.push_back("menusence");
    EXPECT_EQ(tg->scene().name, "menusence");
    EXPECT_EQ(traced(tg, "scene-failed"), worldEnd ? std::vector<std::string>{} : std::vector<std::string>{sceneOf(last + 1)});
    EXPECT_EQ(traced(tg, "scene"), scenes);
}

TEST(LevelFlow, EachLevelOfTheFirstWorldLeadsToTheNextAndTheFightEndsItAtTheLevelSelection) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(completeInTurn(tg, 1, 15));
    expectBackAtTheLevelSelection(tg, 1, 15, /*worldEnd=*/true);

    // The level selection now opens the second world's first level and no further.
    tg.frames(2);
    menulevel* levels = tg.get<menulevel>("levels");
    ASSERT_NE(levels, nullptr);
    for (int n = 1; n <= 17; ++n) {
        ASSERT_TRUE(levels->button(n)) << n;
        EXPECT_EQ(levels->button(n)->interactable, n <= 16) << "level " << n;
    }
}

// A run of levels played in turn: each goal leads to the next, and the last one goes back to the
// level selection, because it ends its world or because the level after it is not built yet.
struct FlowRun {
    int first, last;
    bool worldEnd;
    const char* what;
};

class LevelFlowRun : public ::testing::TestWithParam<FlowRun> {};

TEST_P(LevelFlowRun, EachLevelLeadsToTheNextAndTheLastBackToTheLevelSelection) {
    const FlowRun& run = GetParam();
    SCOPED_TRACE(run.what);
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(completeInTurn(tg, run.first, run.last));
    expectBackAtTheLevelSelection(tg, run.first, run.last, run.worldEnd);
}

// One row per run; a new level extends its run's row (or adds one where a run begins).
INSTANTIATE_TEST_SUITE_P(Runs, LevelFlowRun,
                         ::testing::Values(FlowRun{16, 30, true, "world 2, ended by its fight"},
                                           FlowRun{25, 30, true, "the colour levels into world 2's fight"},
                                           FlowRun{31, 45, true, "world 3: runes, rolling zombies, bomb droppers, its fight"},
                                           FlowRun{46, 60, true, "world 4: cubes, signals, the mixes, its fight"},
                                           FlowRun{59, 60, true, "world 4's last mix into its fight"},
                                           FlowRun{61, 67, false, "world 5's store-reading zombies"},
                                           FlowRun{75, 78, false, "world 5's fight into world 6's mixes"},
                                           FlowRun{91, 92, false, "world 7's mixes"},
                                           FlowRun{105, 112, false, "world 7's fight into world 8's mixes"}),
                         [](const auto& info) {
                             return "ilevel" + std::to_string(info.param.first) + "to" + std::to_string(info.param.last);
                         });

// ---- in a window ---------------------------------------------------------------------------

bool near(uint32_t rgba, uint32_t rgb, int tolerance) {
    for (int shift : {8, 16, 24}) {
        const int got = int((rgba >> shift) & 0xff), want = int((rgb >> (shift - 8)) & 0xff);
        if (std::abs(got - want) > tolerance) return false;
    }
    return true;
}

struct WindowCase {
    int n;
    double seconds;  // where the replay shows the level's idea
    uint32_t sky;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << sceneOf(c.n); }

// One case per level, each on its own X server, so they run side by side.
class LevelWindow : public ::testing::TestWithParam<WindowCase> {};

// Plays `scene`'s clear replay in a window for `seconds` and checks the picture.
void expectSkyHudAndBall(const std::string& scene, double seconds, uint32_t sky) {
    rs::test::XServer x;
    if (!x.ok()) GTEST_SKIP() << "no X server can be started for window tests: " << x.why();
    TestGame scratch;  // its temporary folder
    rs::Pixels png;
    // Recording keeps the window on fixed frames, so the replay plays there as it does headless.
    ASSERT_NO_FATAL_FAILURE(rs::test::screenshotRun(
        x.display(),
        {"--assets", kAssets, "--store", ":memory:", "--scene", scene, "--replay",
         kAssets + "/replays/" + scene + "-clear.replay", "--record", scratch.tempDir() + "/rec.replay", "--seconds",
         std::to_string(seconds)},
        scratch.tempDir(), png));
    auto share = [&](int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance) {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++all) hits += near(png.at(x, y), rgb, tolerance);
        return double(hits) / all;
    };
    EXPECT_GT(share(0, 0, 1280, 360, sky, 3), 0.2) << "the level's own sky fills much of the upper half";
    EXPECT_GT(share(20, 15, 200, 80, 0xe8384f, 24), 0.1) << "the hearts in the top left";
    EXPECT_GT(share(0, 0, 1280, 720, 0xf59a23, 16), 0.001) << "the first character's ball";
}

TEST_P(LevelWindow, ShowsItsSkyTheHudAndTheBall) {
    const WindowCase c = GetParam();
    expectSkyHudAndBall(sceneOf(c.n), c.seconds, c.sky);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWindow,
                         ::testing::Values(WindowCase{2, 4.2, 0x86c5ef}, WindowCase{3, 3.0, 0xf6c490},
                                           WindowCase{4, 7.5, 0xb9a9dc}, WindowCase{5, 8.3, 0x2f3a6b},
                                           WindowCase{6, 2.4, 0x86c5ef}, WindowCase{7, 4.5, 0xf0a86a},
                                           WindowCase{8, 3.0, 0x6a5a8c}, WindowCase{9, 4.0, 0x86c5ef},
                                           WindowCase{10, 6.0, 0x1f2a55}, WindowCase{11, 3.2, 0x86c5ef},
                                           WindowCase{12, 9.0, 0x6a5a8c}, WindowCase{13, 5.0, 0xf0a86a},
                                           WindowCase{14, 4.0, 0x1f2a55}, WindowCase{15, 6.8, 0xf0a86a},
                                           WindowCase{16, 3.2, 0xf0c27a}, WindowCase{17, 5.9, 0xf7c59f},
                                           WindowCase{18, 5.9, 0xc9b8e8}, WindowCase{19, 4.6, 0xe8a87c},
                                           WindowCase{20, 33.2, 0x5b3f6e}, WindowCase{21, 9.5, 0xf2c38b},
                                           WindowCase{22, 7.0, 0xf0b27a}, WindowCase{23, 9.3, 0xf5b98e},
                                           WindowCase{24, 11.5, 0xeda27f}, WindowCase{25, 10.5, 0xe8a87c},
                                           WindowCase{26, 5.2, 0xeaa070}, WindowCase{27, 7.6, 0xe4a882},
                                           WindowCase{28, 6.2, 0xe6a276}, WindowCase{29, 9.5, 0x5b3f6e},
                                           WindowCase{30, 9.5, 0xd98c6a}, WindowCase{31, 4.0, 0x9cc4d8},
                                           WindowCase{32, 11.2, 0x9cc4d8}, WindowCase{33, 15.0, 0x9cc4d8},
                                           WindowCase{34, 15.6, 0x9cc4d8}, WindowCase{35, 13.6, 0x9cc4d8},
                                           WindowCase{36, 9.0, 0x9cc4d8}, WindowCase{37, 12.0, 0x9cc4d8},
                                           WindowCase{38, 6.4, 0x9cc4d8}, WindowCase{39, 9.5, 0x9cc4d8},
                                           WindowCase{40, 8.5, 0x9cc4d8}, WindowCase{41, 3.0, 0x9cc4d8},
                                           WindowCase{42, 3.0, 0x9cc4d8}, WindowCase{43, 3.0, 0x9cc4d8},
                                           WindowCase{44, 3.0, 0x9cc4d8}, WindowCase{45, 3.0, 0x9cc4d8},
                                           WindowCase{46, 8.0, 0xb8d4ea}, WindowCase{47, 8.0, 0xb8d4ea},
                                           WindowCase{48, 6.0, 0xb8d4ea}, WindowCase{49, 8.0, 0xb8d4ea},
                                           WindowCase{50, 8.0, 0xb8d4ea}, WindowCase{51, 8.0, 0xb8d4ea},
                                           WindowCase{52, 8.0, 0xb8d4ea}, WindowCase{53, 8.0, 0xb8d4ea},
                                           WindowCase{54, 26.0, 0xb8d4ea}, WindowCase{55, 24.0, 0xb8d4ea},
                                           WindowCase{56, 22.5, 0xb8d4ea}, WindowCase{57, 25.5, 0xb8d4ea},
                                           WindowCase{58, 34.0, 0xb8d4ea}, WindowCase{59, 27.0, 0xb8d4ea},
                                           WindowCase{60, 3.0, 0xb8d4ea}, WindowCase{61, 4.4, 0x7a9a84},
                                           WindowCase{62, 26.5, 0x7a9a84}, WindowCase{63, 34.2, 0x7a9a84},
                                           WindowCase{64, 8.0, 0x7a9a84}, WindowCase{65, 10.0, 0x7a9a84},
                                           WindowCase{66, 20.0, 0x7a9a84}, WindowCase{67, 38.0, 0x7a9a84},
                                           WindowCase{75, 3.0, 0x7a9a84}, WindowCase{76, 11.0, 0x5a2e2e},
                                           WindowCase{77, 12.0, 0x5a2e2e}, WindowCase{78, 8.0, 0x5a2e2e},
                                           WindowCase{90, 3.0, 0x5a2e2e}, WindowCase{91, 15.0, 0x2a4a7a},
                                           WindowCase{92, 12.0, 0x2a4a7a}, WindowCase{105, 3.0, 0x2a4a7a},
                                           WindowCase{106, 8.0, 0x1a1430}, WindowCase{107, 8.0, 0x1a1430},
                                           WindowCase{108, 8.0, 0x1a1430}, WindowCase{109, 8.0, 0x1a1430},
                                           WindowCase{110, 8.0, 0x1a1430}, WindowCase{111, 8.0, 0x1a1430},
                                           WindowCase{112, 8.0, 0x1a1430}, WindowCase{120, 3.0, 0x1a1430}),
                         [](const auto& info) { return sceneOf(info.param.n); });

// The second list's rooms, by name.
struct RoomWindowCase {
    const char* scene;
    double seconds;
    uint32_t sky;
};

void PrintTo(const RoomWindowCase& c, std::ostream* os) { *os << c.scene; }

class RoomWindow : public ::testing::TestWithParam<RoomWindowCase> {};

TEST_P(RoomWindow, ShowsItsSkyTheHudAndTheBall) {
    const RoomWindowCase c = GetParam();
    expectSkyHudAndBall(c.scene, c.seconds, c.sky);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomWindow,
                         ::testing::Values(RoomWindowCase{"hlevel1", 8.0, 0x86c5ef}, RoomWindowCase{"hlevel2", 9.0, 0xf0c27a},
                                           RoomWindowCase{"hlevel3", 6.0, 0x9cc4d8},
                                           RoomWindowCase{"hlevel24", 3.0, 0x6a5a8c}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
