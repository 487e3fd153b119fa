// Colour zombies burst into the template of the colours they have left, chase the
// ball (the three-colour ones only after a 2 s wait), throw a grounded ball back
// and rest for 2 s, and cannot be stomped.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "bosses/RollingChasers.h"
#include "enemies/ColourZombies.h"
#include "enemies/ZombieScene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"

using namespace zombietest;

namespace {

// One row of a member's burst table: contact with `zone` shows `effect` and later puts a copy of
// `successor` in the zombie's place.
struct ColourSlot {
    const char* zone;       // the tag that hits it
    const char* effect;     // scene field of the burst effect
    const char* successor;  // scene field of the template that follows
};

// The order of `colours` matters to the tests: the repeated-hit test expects the successor of the
// first entry, and the report test hits with the last one.
struct MemberDef {
    const char* type;
    std::vector<ColourSlot> colours;
    const char* notCarried;  // a colour tag it does not carry
    bool threeColour;
};

// Each successor stands for the colours left after the hit: blue on a three-colour zombie leaves
// `redyellow`, and yellow on that leaves `redz`. In the members with several colours a red hit
// uses the effect fields with a g in them, so the field names cannot be derived from the tags.
const MemberDef members[] = {
    {"blueredyellowzombie",
     {{"bluet", "beffects", "redyellow"}, {"redt", "geffects", "yellowblue"}, {"yellowt", "yeffects", "redblue"}},
     nullptr,
     true},
    {"bosslevel2",
     {{"bluet", "beffects", "redyellow"}, {"redt", "geffects", "yellowblue"}, {"yellowt", "yeffects", "redblue"}},
     nullptr,
     true},
    {"redyellow", {{"yellowt", "blasteffecty", "redz"}, {"redt", "blasteffectg", "yellowz"}}, "bluet", false},
    {"blueredjump", {{"bluet", "blasteffectsb", "redz"}, {"redt", "blasteffectsg", "bluez"}}, "yellowt", false},
    {"blueyellowjump", {{"yellowt", "blasteffectsy", "bluez"}, {"bluet", "blasteffectsb", "yellowz"}}, "redt", false},
    {"colorboss2new", {{"redt", "blasteffects", "nextzombie"}}, "bluet", false},
};

// Returns a reference into the constant table, so callers may keep it. An unknown type throws,
// which makes a misspelt name fail the test instead of giving an empty member.
const MemberDef& member(const std::string& type) {
    for (const MemberDef& m : members)
        if (type == m.type) return m;
    throw std::runtime_error("no member " + type);
}

// A level with the ball at x -3, the colour zones and one successor template per field
// (tagged "t_<field>") far off, and the zombie at the origin with its chase enabled.
std::string colourLevel(const MemberDef& m, const std::string& extraFields = "") {
    // One pass over the colours fills three pieces of JSON that must agree on their ids: the
    // zombie's fields, the inactive effect children they point to and the templates they name. For
    // `redz` the field points to "#t_redz", whose entity has the id and tag "t_redz".
    std::string fields, effects, templates;
    for (const ColourSlot& c : m.colours) {
        fields += std::string(R"(,")") + c.effect + R"(":"#fx_)" + c.effect + R"(",")" + c.successor + R"(":"#t_)" +
                  c.successor + R"(")";
        // The effects start inactive, so finding one active later proves that the burst switched
        // it on.
        effects += std::string(R"({"id":"fx_)") + c.effect + R"(","active":false},)";
        // The template stands at y 60. The burst test tells copies from templates by y below 50,
        // so moving it lower would break that check.
        templates += std::string(R"(,{"id":"t_)") + c.successor + R"(","tag":"t_)" + c.successor + R"(","position":[0,60]})";
    }
    // Each effect is written with a comma behind it, and the last comma must go because the list
    // fills the `children` array alone. The templates carry theirs in front, as they follow
    // another entity.
    if (!effects.empty()) effects.pop_back();
    // `colorboss2new` reads its single colour from this field; the other members are given no such
    // field here.
    const std::string tag = std::string(m.type) == "colorboss2new" ? R"(,"Tag":"redt")" : "";
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level3","h1":"#h1","h2":"#h2","h3":"#h3","push":"push"}]},
        {"id":"h1"},{"id":"h2"},{"id":"h3"},
        {"id":"ball","tag":"p","position":[-3,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"CatControl","enabled":false}]},
        {"id":"blue","tag":"bluet","position":[-40,50]},
        {"id":"red","tag":"redt","position":[0,50]},
        {"id":"yellow","tag":"yellowt","position":[40,50]},
        {"id":"zombie","position":[0,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"AudioSource"},
            {"type":"aimovetowardplayer1","speed":10},
            {"type":")" + std::string(m.type) + R"(","mydes":"zdie","orgzom":"#zombie")" + fields + tag + extraFields + R"(}],
         "children":[)" + effects + "]}" + templates + "]}";
}

// Everything except "bluet" and "redt" ends up as yellow, so a misspelt tag would quietly hit the
// yellow zone.
const char* zoneId(const std::string& tag) { return tag == "bluet" ? "blue" : tag == "redt" ? "red" : "yellow"; }

void hit(TestGame& tg, const std::string& zoneTag, bool solid = false) {
    at(tg, "zombie").deliverContact(solid ? rs::Entity::Contact::CollisionEnter : rs::Entity::Contact::TriggerEnter,
                                    at(tg, zoneId(zoneTag)));
}

int copies(TestGame& tg, const std::string& successor) {
    // The template is found by the same tag, so one is subtracted. For a successor the level does
    // not define, the result would be -1.
    return int(tg->findAllTagged(std::string("t_") + successor).size()) - 1;  // less the template itself
}

bool chasing(TestGame& tg) { return tg.get<aimovetowardplayer1>("zombie")->isEnabled(); }

// 2.3 s passes the latest start of a chase: the ball is found at 0.1 s and three-colour members
// wait 2 s more, until 2.1 s. Callers need ASSERT_NO_FATAL_FAILURE, because a failed load ends
// just this helper.
void ready(TestGame& tg, const MemberDef& m, const std::string& extraFields = "") {
    std::string error;
    ASSERT_TRUE(tg.load(colourLevel(m, extraFields), &error)) << error;
    tg.seconds(2.3);  // the ball is found and every member chases
}

// ---- bursting -------------------------------------------------------------------------

struct BurstCase {
    // `colour` is an index into the `colours` of the member named by `type`, not a colour value.
    const char* type;
    int colour;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.type << " hit by " << member(c.type).colours[c.colour].zone; }

// Builds a case for each pair of member and colour: 3 + 3 + 2 + 2 + 2 + 1 = 13. A row added to the
// table is covered without touching the tests.
std::vector<BurstCase> burstCases() {
    std::vector<BurstCase> all;
    for (const MemberDef& m : members)
        for (int i = 0; i < int(m.colours.size()); ++i) all.push_back({m.type, i});
    return all;
}

class Burst : public ::testing::TestWithParam<BurstCase> {};

TEST_P(Burst, AColourItCarriesBurstsItIntoTheTemplateOfTheColoursLeft) {
    const MemberDef& m = member(GetParam().type);
    const ColourSlot& c = m.colours[GetParam().colour];
    const bool oneColour = std::string(m.type) == "colorboss2new";
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg, m));
    // Moving the zombie off the origin lets the position check below tell a copy made where the
    // zombie stood from one left at a default of 0, 0.
    at(tg, "zombie").transform().setPosition({2, 1, 0});
    // Checked first because the later expectation that the chase is off would prove nothing if it
    // had never been on.
    ASSERT_TRUE(chasing(tg));

    // The hit is solid because the one-colour member turns kinematic only then; with a trigger the
    // kinematic check below would fail for it.
    hit(tg, c.zone, /*solid=*/true);

    EXPECT_TRUE(at(tg, std::string("fx_") + c.effect).activeSelf());
    EXPECT_FALSE(chasing(tg));
    EXPECT_TRUE(tg.get<rs::RigidBody>("zombie")->isKinematic());
    EXPECT_EQ(played(tg, "zdie"), 1);
    if (!oneColour) {
        EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 1);
    }
    // Only the three-colour members freeze their rotation when they burst, so the flag is compared
    // with the table instead of with a fixed value.
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->freezeRotation, m.threeColour);

    // Readings follow at 0.45, 0.55 and 1.05 s after the hit. With several colours the collider
    // goes off at 0.5 s and the successor comes at 1 s; the one-colour member is already replaced
    // by the second reading.
    tg.seconds(0.45);
    EXPECT_TRUE(tg.get<rs::CircleCollider>("zombie")->isEnabled());
    EXPECT_EQ(copies(tg, c.successor), 0);
    tg.seconds(0.1);
    // The one-colour member has no shape step and is replaced half a second after its report.
    if (oneColour) {
        EXPECT_EQ(copies(tg, c.successor), 1);
        EXPECT_EQ(tg.byId("zombie"), nullptr);
        return;
    }
    EXPECT_FALSE(tg.get<rs::CircleCollider>("zombie")->isEnabled());
    tg.seconds(0.5);
    ASSERT_EQ(copies(tg, c.successor), 1);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
    // A hit must choose exactly one way on, so the templates of the other colours may have no
    // copies.
    for (const ColourSlot& other : m.colours)
        if (other.successor != c.successor) {
            EXPECT_EQ(copies(tg, other.successor), 0) << other.successor;
        }
    // The search by tag also returns the template at y 60, which is skipped; what remains is the
    // copy, expected at 2, 1 and upright.
    for (rs::Entity* e : tg->findAllTagged(std::string("t_") + c.successor))
        if (e->transform().position().y < 50) {
            EXPECT_FLOAT_EQ(e->transform().position().x, 2);
            EXPECT_FLOAT_EQ(e->transform().position().y, 1);
            EXPECT_FLOAT_EQ(e->transform().rotation(), 0);
        }
}

INSTANTIATE_TEST_SUITE_P(EveryColourOfEveryMember, Burst, ::testing::ValuesIn(burstCases()),
                         [](const auto& info) {
                             // gives names such as redyellow_yellowt. gtest accepts only letters,
                             // digits and underscores here and needs each name to be unique, so
                             // type and zone are joined.
                             return std::string(info.param.type) + "_" + member(info.param.type).colours[info.param.colour].zone;
                         });

class Member : public ::testing::TestWithParam<MemberDef> {};
// Without this gtest would print the parameter as raw bytes when a test fails.
void PrintTo(const MemberDef& m, std::ostream* os) { *os << m.type; }

TEST_P(Member, AColourItDoesNotCarryAndOtherTagsAreIgnored) {
    const MemberDef& m = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg, m));
    // The three-colour members carry every colour and have null here; passing that on would build
    // a string from a null pointer.
    if (m.notCarried) {
        hit(tg, m.notCarried, true);
        hit(tg, m.notCarried, false);
    }
    at(tg, "zombie").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "h1"));  // untagged
    // 1.5 s is longer than a whole burst, so one that had started in spite of the wrong tag would
    // have removed the zombie by now.
    tg.seconds(1.5);
    ASSERT_NE(tg.byId("zombie"), nullptr);
    EXPECT_TRUE(chasing(tg));
    EXPECT_FALSE(tg.get<rs::RigidBody>("zombie")->isKinematic());
    EXPECT_EQ(played(tg, "zdie"), 0);
}

TEST_P(Member, ABurstingZombieIgnoresFurtherColourHitsAndGivesOneSuccessor) {
    const MemberDef& m = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg, m));
    // The burst may add more than one star, so the gain is measured from the value before the
    // hits.
    const double starsBefore = tg.store().get("star");
    // The hits land with no time passing between them, so the first entry decides and the others
    // meet a zombie that is already bursting. For `redyellow` that is yellow, so one copy of
    // `redz` is expected and none of `yellowz`.
    for (const ColourSlot& c : m.colours) hit(tg, c.zone, true);
    hit(tg, m.colours.front().zone, false);
    tg.seconds(1.2);
    int spawned = 0;
    for (const ColourSlot& c : m.colours) spawned += copies(tg, c.successor);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(copies(tg, m.colours.front().successor), 1);
    EXPECT_EQ(played(tg, "zdie"), 1);
    // The bound is 2 because the one-colour member can earn its own star on a solid hit besides
    // the one from its report.
    EXPECT_LE(tg.store().get("star") - starsBefore, 2) << "one report, and the one-colour member's own star";
}

TEST_P(Member, AnAirborneBallTouchingItNeitherHurtsItNorIsHurt) {
    const MemberDef& m = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg, m));
    // The ball is placed above and slightly to the right, where a stompable zombie would bounce it
    // and die. Neither force nor death may follow here.
    placeBall(tg, 0.4f, 1.0f);
    ballMeetsZombie(tg, /*grounded=*/false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0));
    tg.seconds(1.5);
    EXPECT_EQ(tg.store().get("life1"), 3);
    ASSERT_NE(tg.byId("zombie"), nullptr);
    EXPECT_TRUE(chasing(tg));
    EXPECT_EQ(played(tg, "zdie"), 0);
}

struct SideCase {
    float ballDx;
    rs::Vec2 push;
};

TEST_P(Member, AGroundedBallIsThrownBackLosesAHeartAndTheChaseRestsTwoSeconds) {
    const MemberDef& m = GetParam();
    // The ball is thrown away from the zombie: at -1.5 it gets -2700 in x, at 1.5 it gets 2700,
    // with the same 2300 upward.
    for (const SideCase s : {SideCase{-1.5f, {-2700, 2300}}, SideCase{1.5f, {2700, 2300}}}) {
        SCOPED_TRACE(s.ballDx);
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(ready(tg, m));
        placeBall(tg, s.ballDx);
        ballMeetsZombie(tg, /*grounded=*/true);
        EXPECT_EQ(ballForce(tg), s.push);
        EXPECT_FALSE(chasing(tg));
        // The readings fall at 0.4 s for the lost heart, 1.9 s with the chase still resting and
        // 2.05 s with it running again, which brackets the rest of 2 s.
        tg.seconds(0.4);
        EXPECT_EQ(tg.store().get("life1"), 2);
        tg.seconds(1.5);
        EXPECT_FALSE(chasing(tg)) << "still resting at 1.9 s";
        tg.seconds(0.15);
        EXPECT_TRUE(chasing(tg));
        EXPECT_NE(tg.byId("zombie"), nullptr);
    }
}

TEST_P(Member, LevelWithTheBallInXNothingHappens) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg, GetParam()));
    // With the ball at exactly the same x there is no side to throw it to. The contact is
    // delivered by hand, so the 3 units of height do not prevent it, and the chase must go on
    // without a rest.
    placeBall(tg, 0, 3);
    ballMeetsZombie(tg, true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0));
    EXPECT_TRUE(chasing(tg));
    tg.seconds(0.5);
    EXPECT_EQ(tg.store().get("life1"), 3);
}

TEST_P(Member, TheBallIsUnknownForATenthOfASecondAndThreeColoursChaseOnlyTwoSecondsLater) {
    const MemberDef& m = GetParam();
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(colourLevel(m), &error)) << error;
    // Two frames are about 0.03 s, well before the ball is found at 0.1 s, so the contact below
    // comes while the zombie has no ball to act on.
    tg.frames(2);
    placeBall(tg, 1.5f);
    ballMeetsZombie(tg, true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0)) << "before the ball is found";
    placeBall(tg, 30);  // out of the chase's reach for the rest
    // Members with one or two colours have their chase enabled from the start, while the
    // three-colour ones still hold it off.
    EXPECT_EQ(chasing(tg), !m.threeColour);
    tg.seconds(2.0);  // 2.03 s from the start: found at 0.1, chase from 2.1
    EXPECT_EQ(chasing(tg), !m.threeColour);
    // This brings the clock to about 2.13 s, just past the 2.1 s at which the three-colour members
    // begin.
    tg.seconds(0.1);
    EXPECT_TRUE(chasing(tg));
}

INSTANTIATE_TEST_SUITE_P(Members, Member, ::testing::ValuesIn(members),
                         [](const auto& info) { return std::string(info.param.type); });

// ---- reports ------------------------------------------------------------------------------

TEST(ColourZombie, EachBurstReportsItsStarTheBossOnlyWithTheBallInTheAir) {
    struct Case {
        const char* type;
        bool ballGrounded;
        int stars;  // after the burst
    };
    // `bosslevel2` appears twice because its report is held back while the ball is on the ground:
    // grounded it earns 0 stars, airborne 1. The other two earn theirs with the ball grounded.
    for (const Case c : {Case{"blueredyellowzombie", true, 1}, Case{"redyellow", true, 1}, Case{"bosslevel2", true, 0},
                         Case{"bosslevel2", false, 1}}) {
        SCOPED_TRACE(std::string(c.type) + (c.ballGrounded ? " grounded" : " airborne"));
        TestGame tg;
        const MemberDef& m = member(c.type);
        ASSERT_NO_FATAL_FAILURE(ready(tg, m));
        // Set after `ready` and before the hit, so that the report finds the ball in the wanted
        // state.
        tg.get<CatControl>("ball")->istouchingground = c.ballGrounded;
        hit(tg, m.colours.back().zone);
        // 0.4 s leaves time for a report that does not come at once, yet the count is read before
        // the zombie is replaced.
        tg.seconds(0.4);
        EXPECT_EQ(tg.store().get("star"), c.stars);
    }
}

TEST(ColourZombie, TheOneColourMemberAddsAStarAndTurnsKinematicOnlyOnASolidHit) {
    for (const bool solid : {false, true}) {
        SCOPED_TRACE(solid ? "solid" : "trigger");
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(ready(tg, member("colorboss2new")));
        // With the ball grounded the report adds no star, so the one seen after a solid hit is the
        // member's own; a trigger hit leaves 0.
        tg.get<CatControl>("ball")->istouchingground = true;  // no stomp reward from the report
        hit(tg, "redt", solid);
        EXPECT_EQ(tg.store().get("star"), solid ? 1 : 0);
        EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->isKinematic(), solid);
        // Stops just short of the replacement at 0.5 s, while the zombie's body and chase can
        // still be read. Both kinds of hit end the chase, though only the solid one makes the body
        // kinematic.
        tg.seconds(0.45);
        ASSERT_NE(tg.byId("zombie"), nullptr);
        EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->isKinematic(), solid);
        EXPECT_FALSE(chasing(tg));
    }
}

TEST(ColourZombie, AnEmptyTagMatchesNothing) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg, member("colorboss2new"), R"(,"Tag":"")"));
    // "h1" has no tag, so its tag and the zombie's are both empty. They must not count as equal,
    // or each untagged thing it touched would burst it.
    at(tg, "zombie").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "h1"));
    tg.seconds(1);
    EXPECT_NE(tg.byId("zombie"), nullptr);
    EXPECT_EQ(played(tg, "zdie"), 0);
}

}  // namespace

// ---- the shipped templates, with real contacts -----------------------------------------------

namespace {

// The colour zombie members alive in the scene, by class.
std::vector<std::string> colourZombiesIn(TestGame& tg) {
    // Entities already marked for destruction are skipped, since they can still be in the list
    // beside their successor. The cast to the base class `ColourZombie` finds each member without
    // a list of their names.
    std::vector<std::string> out;
    for (const auto& e : tg->scene().entities())
        if (!e->pendingDestroy())
            for (const auto& c : e->components())
                if (dynamic_cast<ColourZombie*>(c.get())) out.push_back(c->typeName());
    return out;
}

// The level manager, a floor along `floor`, a ball held still at `ballX` and the entities.
std::string templateLevel(const std::string& floor, float ballX, const std::string& entities) {
    // The ball is kinematic, so throws and contacts cannot move it and it stays a fixed goal for
    // the chase. It has no `CatControl` here, unlike the ball in `colourLevel`. `entities` is set
    // after a comma and must hold at least one entity, without a comma in front.
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level3","h1":"#h1","h2":"#h2","h3":"#h3"}]},
        {"id":"h1"},{"id":"h2"},{"id":"h3"},
        {"id":"floor","layer":"Ground","components":[{"type":"EdgeCollider","points":)" + floor + R"(}]},
        {"id":"ball","tag":"p","position":[)" + std::to_string(ballX) + R"(,0.5],"components":[
            {"type":"RigidBody","bodyType":"kinematic"},{"type":"CircleCollider","radius":0.5},{"type":"Animator"}]},
        )" + entities + "]}";
}

TEST(ColourZombieTemplates, AThreeColourZombieFollowsTheBallThroughThreeCurtainsAndIsGone) {
    TestGame tg;
    std::string error;
    // The zones at 5, 10 and 15 lie between the zombie at 0 and the ball at 28, so the chase
    // itself carries it and its successors through blue, red and yellow in that order.
    ASSERT_TRUE(tg.load(templateLevel("[[-3,0],[30,0]]", 28, R"(
        {"id":"cz","template":"@zombie-colour3","position":[0,0.6]},
        {"id":"z1","template":"@colour-zone-blue","position":[5,0]},
        {"id":"z2","template":"@colour-zone-red","position":[10,0]},
        {"id":"z3","template":"@colour-zone-yellow","position":[15,0]})"),
                        &error))
        << error;
    std::vector<std::string> seen;
    // 60 * 20 frames of a sixtieth of a second make 20 s. The scene is examined after each frame,
    // so a member that exists only briefly is not missed.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        tg.frames(1);
        for (const std::string& type : colourZombiesIn(tg))
            if (seen.empty() || seen.back() != type) seen.push_back(type);
    }
    // Blue leaves red and yellow, red leaves yellow alone, yellow leaves nothing but a puff.
    EXPECT_EQ(seen, (std::vector<std::string>{"blueredyellowzombie", "redyellow", "colorboss2new"}));
    // The last burst must leave no colour zombie behind, which the list of types seen cannot show
    // by itself.
    EXPECT_TRUE(colourZombiesIn(tg).empty());
    EXPECT_GE(tg.store().get("star"), 2) << "a star for each burst of the two members that report at once";
}

TEST(ColourZombieTemplates, AOneColourZombieBurstsAZombieThatCarriesItsColour) {
    TestGame tg;
    std::string error;
    // The floor turns up into a wall at 12 while the ball waits at 20 behind it. Both zombies
    // therefore press against the wall, which lets the one starting at 0 catch up with the one
    // starting at 8.
    ASSERT_TRUE(tg.load(templateLevel("[[-3,0],[12,0],[12,3]]", 20, R"(
        {"id":"red","template":"@zombie-red","position":[0,0.6]},
        {"id":"both","template":"@zombie-redyellow","position":[8,0.6]})"),
                        &error))
        << error;
    // Both roll to the wall at 12; the red one catches the red-and-yellow one there.
    tg.seconds(8);
    // The count is taken once, after 8 s. Two one-colour zombies mean that the red one survived
    // the meeting and that the other was replaced by exactly one successor.
    const std::vector<std::string> left = colourZombiesIn(tg);
    EXPECT_EQ(std::count(left.begin(), left.end(), "redyellow"), 0) << "red burst it";
    EXPECT_EQ(std::count(left.begin(), left.end(), "colorboss2new"), 2) << "the red one and the yellow one it left";
}

}  // namespace
