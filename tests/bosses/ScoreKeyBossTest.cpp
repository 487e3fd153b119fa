// The piece the score-key bosses share: the icons follow the hit count, and a heart taken
// straight from "life1" shows on the level manager's hearts and, at none left, starts its
// death once.

#include <gtest/gtest.h>

#include "bosses/ScoreKeyBoss.h"
#include "platform/core/Reflect.h"
#include "platform/data/Registry.h"
#include "play/GameManger.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// The smallest boss on the piece: an operation per thing it does.
class IconBoss final : public ScoreKeyBoss {
public:
    // Registers the fields so that the level can fill the icon references by name, and the two
    // operations so that they can be called by name as well.
    void reflect(rs::Reflect& r) override {
        RS_FIELDS(r, f1, f2, f3, f4, f5, f6, zhcounter);
        RS_OPS(r, hit, hurt);
    }
    // The count has to rise first, since showHits works from it: it stores the number under
    // "zhcounter" and hides the icons to match.
    void hit() {
        ++zhcounter;
        showHits();
    }
    void hurt() { takeHeart(); }
};

const char* kScene = R"({"entities":[
    {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
        {"type":"GameManger","levelnumber":"level3","h1":"#hh1","h2":"#hh2","h3":"#hh3"}]},
    {"id":"hh1"},{"id":"hh2"},{"id":"hh3"},
    {"id":"ball","tag":"p","components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
        {"type":"Animator"},{"type":"CatControl","enabled":false}]},
    {"id":"boss","components":[{"type":"IconBoss","f1":"#f1","f2":"#f2","f3":"#f3","f4":"#f4","f5":"#f5","f6":"#f6"}]},
    {"id":"f1"},{"id":"f2"},{"id":"f3"},{"id":"f4"},{"id":"f5"},{"id":"f6"}]})";

// The frame lets the starts run, after which "life1" holds its three hearts. An ASSERT in here
// leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void load(TestGame& tg) {
    std::string error;
    ASSERT_TRUE(tg.load(kScene, &error)) << error;
    tg.frames(1);
}

// The entity must exist. An icon that goes out here is switched off, not removed.
bool shown(TestGame& tg, const std::string& id) { return tg.byId(id)->activeSelf(); }

}  // namespace

TEST(ScoreKeyBoss, IconsGoFromTheSixthDownToTheFirstAsTheHitsCount) {
    // The type has to be registered before the level loads, or its name in the scene would mean
    // nothing.
    TestGame tg([](rs::Registry& r) { r.add<IconBoss>("IconBoss"); });
    ASSERT_NO_FATAL_FAILURE(load(tg));
    IconBoss& boss = *tg.get<IconBoss>("boss");
    // One hit more than there are icons. Hit 1 leaves f1 to f5, hit 6 leaves none, and hit 7 must
    // change nothing but the count.
    for (int hits = 1; hits <= 7; ++hits) {
        boss.hit();
        EXPECT_EQ(tg.store().get("zhcounter"), hits);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(shown(tg, "f" + std::to_string(k)), k < 7 - hits) << "icon f" << k << " after hit " << hits;
    }
}

TEST(ScoreKeyBoss, AHeartComesOffWhatLife1HoldsNowAndTheHeartsFollow) {
    TestGame tg([](rs::Registry& r) { r.add<IconBoss>("IconBoss"); });
    ASSERT_NO_FATAL_FAILURE(load(tg));
    IconBoss& boss = *tg.get<IconBoss>("boss");
    GameManger& gm = *tg.get<GameManger>("gm");
    ASSERT_EQ(tg.store().get("life1"), 3);
    // Set high enough that losing one life and losing several give different totals at the end.
    tg.store().set("totallives", 5);

    boss.hurt();
    EXPECT_EQ(tg.store().get("life1"), 2);
    EXPECT_EQ(boss.lives, 2);
    EXPECT_FALSE(shown(tg, "hh3"));
    EXPECT_TRUE(shown(tg, "hh2"));

    tg.store().set("life1", 2);  // a zombie's push elsewhere is already counted in "life1"
    boss.hurt();
    EXPECT_EQ(tg.store().get("life1"), 1);
    EXPECT_FALSE(shown(tg, "hh2"));
    EXPECT_TRUE(shown(tg, "hh1"));
    EXPECT_FALSE(gm.myfristtime);

    // "life1" falls from 1 to 0, which starts the death, and the death takes one more, giving -1.
    boss.hurt();
    EXPECT_TRUE(gm.myfristtime) << "the last heart starts the level manager's death";
    EXPECT_FALSE(shown(tg, "hh1"));
    const int afterDeath = tg.store().get("life1");
    EXPECT_EQ(afterDeath, -1) << "the heart, then the death's own";
    // Hearts can still be taken during the death. The stored number goes on falling, but no second
    // death may start.
    boss.hurt();
    EXPECT_EQ(tg.store().get("life1"), afterDeath - 1);
    EXPECT_EQ(gm.myfristtime, true);
    // The life is taken off some time after the death begins, so the total is read a second later.
    tg.seconds(1.0);
    EXPECT_EQ(tg.store().get("totallives"), 4) << "one life lost however many hearts go";
}
