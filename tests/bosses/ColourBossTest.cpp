// The colour fight: targets struck by their colour raise the count, six of them open
// the way and give the award exactly once; the count label follows; the colour marks
// show unless the player switched them off.

#include <gtest/gtest.h>

#include <string>

#include "bosses/ChaserScene.h"
#include "bosses/ColourBoss.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"

using namespace chasertest;

namespace {

// Six colour targets (`tirgger4`), two of each colour, each with its unlit lamp
// ("heart") and its lit lamp ("nextObject"); a colour carrier of each kind; the gate.
std::string fight() {
    // The six triples are built first, each opening with a comma so the lot can follow the last
    // fixed entity. The index picks the colour through `i % 3`: targets 0 and 3 are red, 1 and 4
    // blue, 2 and 5 yellow. Nothing built here has a collider, so a target is struck by a contact
    // the test delivers by hand.
    std::string targets;
    const char* colours[] = {"redt", "bluet", "yellowt"};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        targets += R"(,{"id":"target)" + n + R"(","position":[)" + std::to_string(i * 4) + R"(,20],"components":[
            {"type":"tirgger4","Tag":")" + colours[i % 3] + R"(","heart":"#unlit)" + n + R"(","nextObject":"#lit)" + n +
                   R"(","thisobject":"#target)" + n + R"("}]},
            {"id":"unlit)" + n + R"(","position":[0,30]},{"id":"lit)" + n + R"(","active":false,"position":[0,31]})";
    }
    return R"({"id":"controller","components":[{"type":"colorbosscontroller","fristend":"#gate"}]},
        {"id":"gate","position":[30,0]},
        {"id":"label","components":[{"type":"UiRect","size":[6,1]},{"type":"Text","text":""},
            {"type":"ColourTargetCount","count":"#label/Text"}]},
        {"id":"redthing","tag":"redt","position":[0,40]},
        {"id":"bluething","tag":"bluet","position":[4,40]},
        {"id":"yellowthing","tag":"yellowt","position":[8,40]})" +
           targets;
}

// Uses the same `% 3` order as the colour list in `fight()`, so the two lists must stay in step:
// target 4 gives 1, the blue carrier, and target 4 is blue.
rs::Entity& carrierFor(TestGame& tg, int target) {
    const char* ids[] = {"redthing", "bluething", "yellowthing"};
    return at(tg, ids[target % 3]);
}

// The contact goes to the target, not to the carrier. The frame that follows lets the removal of
// the struck target and the new label text take effect, so callers can check them straight away.
void strike(TestGame& tg, int target) {
    at(tg, "target" + std::to_string(target)).deliverContact(rs::Entity::Contact::TriggerEnter, carrierFor(tg, target));
    tg.frames(1);
}

class ColourFight : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the load, so the 0 expected later proves that the fight resets the count
        // itself. In an empty store that check would pass without a reset.
        tg.store().set("colorboss", 4);  // left over from an earlier attempt
        ASSERT_TRUE(tg.load(level(fight()), &error)) << error;
        tg.frames(2);
    }
    std::string label() { return tg.get<rs::Text>("label")->text; }
    TestGame tg;
    std::string error;
};

TEST_F(ColourFight, TheCountStartsAtZeroAndEachTargetStruckByItsColourLightsAndCounts) {
    EXPECT_EQ(tg.store().get("colorboss"), 0);
    EXPECT_EQ(label(), "Targets 0 / 6");
    // The wrong colour does nothing.
    at(tg, "target0").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "bluething"));
    tg.frames(1);
    EXPECT_EQ(tg.store().get("colorboss"), 0);
    // Fatal, because the next strike needs this very target to be alive.
    ASSERT_NE(tg.byId("target0"), nullptr);

    strike(tg, 0);
    EXPECT_EQ(tg.store().get("colorboss"), 1);
    EXPECT_TRUE(at(tg, "lit0").activeSelf());
    EXPECT_EQ(tg.byId("unlit0"), nullptr);
    EXPECT_EQ(tg.byId("target0"), nullptr);
    EXPECT_EQ(label(), "Targets 1 / 6");
}

TEST_F(ColourFight, FiveTargetsOpenNothingTheSixthOpensTheWayAndAwardsOnce) {
    // Read rather than assumed to be 0, so the award is checked as a difference of 15.
    const int stars = tg.store().get("star");
    for (int i = 0; i < 5; ++i) strike(tg, i);
    // Spare frames, so that an opening or award coming late after the fifth strike would still be
    // caught.
    tg.frames(5);
    EXPECT_TRUE(at(tg, "gate").activeSelf());
    EXPECT_EQ(tg.store().get("star"), stars);
    EXPECT_EQ(tg.store().get("level30abc"), 0);

    strike(tg, 5);
    tg.frames(2);
    EXPECT_FALSE(at(tg, "gate").activeSelf());
    EXPECT_EQ(tg.store().get("star"), stars + 15);
    EXPECT_EQ(tg.store().get("level30abc"), 3);
    EXPECT_EQ(label(), "Targets 6 / 6");

    // Later steps, even with the count raised again and the gate back, give nothing more.
    at(tg, "gate").setActive(true);
    // With the gate back, the count above six and the award key cleared, a second award would show
    // in at least one of the values checked below.
    tg.store().set("colorboss", 7);
    tg.store().set("level30abc", 0);
    tg.frames(30);
    EXPECT_EQ(tg.store().get("star"), stars + 15);
    EXPECT_TRUE(at(tg, "gate").activeSelf());
    EXPECT_EQ(tg.store().get("level30abc"), 0);
    // The store holds 7 here, yet the label does not go past its total of six.
    EXPECT_EQ(label(), "Targets 6 / 6");
}

TEST_F(ColourFight, TheBallTouchingATargetDiesAndDoesNotCount) {
    // The ball is not a colour carrier, so this contact must leave both the count and the target
    // as they were.
    at(tg, "target1").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "ball"));
    tg.frames(1);
    EXPECT_EQ(tg.store().get("colorboss"), 0);
    EXPECT_NE(tg.byId("target1"), nullptr);
}

// ---- the colour marks ----------------------------------------------------------------------

TEST(ColourMark, ShowsUnlessTheMarksAreSwitchedOffAndFollowsTheSettingInPlay) {
    TestGame tg;
    std::string error;
    // Both marks are children of a body turned by 30 degrees and have no rotation of their own.
    // The one with `upright` false therefore shows the inherited 30, while the default one has to
    // cancel it to read 0.
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"zombie","rotation":30,"components":[{"type":"Sprite","shape":"circle"}],
         "children":[{"id":"mark","components":[{"type":"Sprite","shape":"box"},{"type":"ColourMark"}]},
                     {"id":"tilted","components":[{"type":"Sprite","shape":"box"},{"type":"ColourMark","upright":false}]}]}]})",
                        &error))
        << error;
    tg.frames(1);
    rs::Sprite& mark = *tg.get<rs::Sprite>("mark");
    EXPECT_TRUE(mark.visible);
    EXPECT_FLOAT_EQ(at(tg, "mark").transform().rotation(), 0) << "upright on a turned body";
    EXPECT_FLOAT_EQ(at(tg, "tilted").transform().rotation(), 30);

    // Changed after the load: the marks must pick up the setting within one frame, and the same
    // holds for switching back.
    tg.store().set("colourmarksoff", 1);
    tg.frames(1);
    EXPECT_FALSE(mark.visible);
    EXPECT_FALSE(tg.get<rs::Sprite>("tilted")->visible);

    tg.store().set("colourmarksoff", 0);
    tg.frames(1);
    EXPECT_TRUE(mark.visible);
}

TEST(ColourMark, HiddenFromTheFirstFrameWhenSwitchedOffBefore) {
    TestGame tg;
    // Must come before the load, since the case is a setting already stored when the mark starts.
    tg.store().set("colourmarksoff", 1);
    std::string error;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"mark","components":[{"type":"Sprite"},{"type":"ColourMark"}]}]})", &error))
        << error;
    tg.frames(1);
    EXPECT_FALSE(tg.get<rs::Sprite>("mark")->visible);
}

}  // namespace
