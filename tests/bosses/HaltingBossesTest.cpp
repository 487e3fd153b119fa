// The halting bosses of worlds 3 and 4: the slide between the bound markers, the halt
// of a stomp with its bounce and shell, the side hits, the minions and bombs a stomp
// lets out, the count to the defeat with its icons, the award, the blast counted once
// per 1.5 s, and, in real arenas, the halt held until the minion or the bomb is done.

#include <gtest/gtest.h>

#include "bosses/HaltingBosses.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// Throws with the id in the message, so a misspelt or already removed entity fails the test by
// name instead of through a null pointer.
rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

// Builds six numbered references: `idList("z", "z")` gives `,"z1":"#z1"` and so on up to `z6`. The
// leading comma means it has to follow another field.
std::string idList(const char* field, const char* prefix) {
    std::string out;
    for (int k = 1; k <= 6; ++k) out += ",\"" + std::string(field) + std::to_string(k) + "\":\"#" + prefix + std::to_string(k) + "\"";
    return out;
}

// The boss weightless in the air (contacts are delivered by hand), its shell and effects,
// its six minions or icons (z1 ... z6), its bound markers far away, two parked bomb
// prototypes (a copy of "bombL" after a stomp going left, "bombR" going right) and a blast circle.
std::string bossLevel(const std::string& type) {
    // The two types share one scene but use `z1` to `z6` in opposite ways. For `bosslevel3` they
    // are minions that start inactive and are let out; for `bosslevel4` they are icons that start
    // lit and are put out.
    const bool three = type == "bosslevel3";
    std::string zs;
    for (int k = 1; k <= 6; ++k)
        zs += ",{\"id\":\"z" + std::to_string(k) + "\"" + (three ? ",\"active\":false" : "") + ",\"position\":[" +
              std::to_string(10 * k) + ",-40]}";
    // The fields the types do not share: `bosslevel3` holds direct references to its bound
    // markers, while `bosslevel4` gets the burst effects and the two bomb prototypes.
    const std::string own = three ? R"(,"blasteffect":"#boom","left":"#mark-lb","right":"#mark-rb")"
                                  : R"(,"be1":"#be1","be2":"#be2","be3":"#be3","be4":"#be4","zombieins":"#bombL","zombieins1":"#bombR")";
    // `orgzom` points at the boss itself, so it is the boss that is removed after the defeat.
    // Markers, bombs and blast circle have no colliders, so the boss meets them only when a test
    // says so.
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level45","h1":"#hh1","h2":"#hh2","h3":"#hh3","push":"push"}]},
        {"id":"hh1"},{"id":"hh2"},{"id":"hh3"},
        {"id":"ball","tag":"p","position":[-20,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"CatControl","enabled":false}]},
        {"id":"boss","position":[0,0],"components":[
            {"type":"RigidBody","gravityScale":0,"linearDrag":3},
            {"type":"PolygonCollider","points":[[-1.5,-0.8],[1.5,-0.8],[1.5,0.8],[-1.5,0.8]]},
            {"type":"Animator"},{"type":"AudioSource"},
            {"type":")" + type + R"(","mydes":"bossbump","moveforce":12,"mr":true,"orgzom":"#boss",
             "antiground":"#shell","heart":"#board","fristend":"#gate")" +
           idList("z", "z") + own + R"(}],
         "children":[{"id":"shell","active":false},{"id":"boom","active":false},
            {"id":"be1","active":false},{"id":"be2","active":false},{"id":"be3","active":false},{"id":"be4","active":false}]},
        {"id":"board"},{"id":"gate"},
        {"id":"mark-lb","tag":"lb","position":[-60,50]},{"id":"mark-rb","tag":"rb","position":[60,50]},
        {"id":"mark-l","tag":"l","position":[-70,50]},{"id":"mark-r","tag":"r","position":[70,50]},
        {"id":"bombL","tag":"dropL","position":[0,-80]},{"id":"bombR","tag":"dropR","position":[0,-90]},
        {"id":"circle","tag":"bcircule","position":[0,80]})" +
           zs + "]}";
}

// Returns whichever of the two types the entity carries as their common base. It looks the boss up
// anew each time, so it throws once the boss has been removed.
HaltingBoss& boss(TestGame& tg) {
    rs::Entity& e = at(tg, "boss");
    if (auto* b = e.get<bosslevel3>()) return *b;
    return *e.get<bosslevel4>();
}

void bossEnters(TestGame& tg, const std::string& id) {
    at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, id));
}

// The ball meets the boss, in the air (a stomp) or on the ground, `dx` from its centre.
void ballMeetsBoss(TestGame& tg, bool grounded, float dx = 0) {
    // Position and grounded flag are set to agree: a stomp puts the ball 2.5 above the boss, a
    // side hit puts it level and `dx` to the side. The flag has to be written by hand because the
    // ball's control is disabled.
    const rs::Vec3 b = at(tg, "boss").transform().position();
    at(tg, "ball").transform().setPosition({b.x + dx, b.y + (grounded ? 0.0f : 2.5f), 0});
    tg.get<CatControl>("ball")->istouchingground = grounded;
    at(tg, "boss").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "ball"));
}

// The parked prototypes carry the same tags, so a copy is told apart by the `~` in its id.
int copiesTagged(TestGame& tg, const std::string& tag) {
    int n = 0;
    for (const auto& e : tg->scene().entities()) n += e->tag() == tag && e->id().find('~') != std::string::npos && e->usable();
    return n;
}

// Adds up the whole run, so a test expecting 1 also rules out a repeat.
int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

const char* counterOf(const std::string& type) { return type == "bosslevel3" ? "boss3counter" : "boss4counter"; }

class BothBosses : public ::testing::TestWithParam<std::string> {};

TEST_P(BothBosses, SlidesRightFromTheStartAndTurnsOnlyAtTheBoundMarkers) {
    TestGame tg;
    // A leftover count, so the 0 below can only come from the boss's own reset.
    tg.store().set(counterOf(GetParam()), 4);
    ASSERT_TRUE(tg.load(bossLevel(GetParam())));
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.store().get(counterOf(GetParam())), 0) << "a new attempt counts from 0";
    rs::Animator& anim = *tg.get<rs::Animator>("boss");
    rs::RigidBody& body = *tg.get<rs::RigidBody>("boss");
    // Each row gives the marker entered and whether the boss goes right afterwards. The plain `l`
    // and `r` markers come while it is going left and must change nothing, and the repeated
    // `mark-lb` shows that entering the same bound twice does not turn it back.
    struct Step {
        const char* marker;
        bool right;
    } steps[] = {{nullptr, true}, {"mark-rb", false}, {"mark-l", false}, {"mark-r", false}, {"mark-lb", true}, {"mark-lb", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.marker ? s.marker : "start");
        if (s.marker) bossEnters(tg, s.marker);
        tg.frames(1, 0.02);
        HaltingBoss& b = boss(tg);
        EXPECT_EQ(b.mu, s.right);
        EXPECT_EQ(b.mn, !s.right);
        if (s.marker) {
            EXPECT_EQ(b.mr, s.right);
            EXPECT_EQ(b.ml, !s.right);
        }
        EXPECT_EQ(anim.getFloat("aspeed"), s.right ? -1 : 1);
        // The 12 is the scene's `moveforce`; only its sign changes with the direction.
        EXPECT_EQ(body.lastStepForce(), rs::Vec2(s.right ? 12 : -12, 0));
        EXPECT_FLOAT_EQ(at(tg, "boss").transform().localRotation, 0) << "it slides, it does not roll";
    }
}

TEST_P(BothBosses, AStompHaltsItUnderItsShellAndBouncesTheBall) {
    const bool three = GetParam() == "bosslevel3";
    TestGame tg;
    ASSERT_TRUE(tg.load(bossLevel(GetParam())));
    // The boss learns of the ball some time after its start: at 0.5 s a hit still pushes nothing,
    // at 1.1 s it does. Tests that need the bounce wait this long first.
    tg.seconds(1.1);
    ballMeetsBoss(tg, /*grounded=*/false);
    HaltingBoss& b = boss(tg);
    EXPECT_FALSE(b.mu);
    EXPECT_FALSE(b.mn);
    EXPECT_TRUE(b.mr) << "the direction is remembered";
    EXPECT_EQ(b.moveforce, 0);
    EXPECT_FALSE(tg.get<rs::Animator>("boss")->isEnabled());
    // Read before the next frame, while the force is still waiting to be applied.
    EXPECT_EQ(tg.get<rs::RigidBody>("ball")->pendingForce(), rs::Vec2(0, 3550));
    EXPECT_EQ(played(tg, "bossbump"), 1);
    EXPECT_TRUE(at(tg, "shell").activeSelf());
    EXPECT_TRUE(at(tg, "hh3").activeSelf()) << "a stomp costs no heart";
    // One type only deactivates its markers, which can be seen at once. The other destroys them,
    // and they are gone from the scene after the next frame.
    if (three) {
        EXPECT_FALSE(at(tg, "mark-lb").activeSelf());
        EXPECT_FALSE(at(tg, "mark-rb").activeSelf());
    } else {
        tg.frames(1);
        EXPECT_EQ(tg.byId("mark-lb"), nullptr) << "the stomp takes the markers away";
        EXPECT_EQ(tg.byId("mark-rb"), nullptr);
    }
    // The minions and bombs of this scene are bare entities that cannot restart the boss, so a
    // long wait shows that it does not start again on a timer of its own.
    tg.seconds(5);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(0, 0)) << "halted until restarted";
    b.restartFromHalt();
    tg.frames(1, 0.02);
    // The restart gives a force of 23, not the 12 from the scene, and keeps the direction it had
    // before the halt.
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(23, 0));
}

TEST_P(BothBosses, ASideHitThrowsTheGroundedBallBackAndCostsAHeart) {
    // Both sides are tried, each in a fresh game, so neither an earlier push nor a lost heart
    // carries over.
    for (float dx : {-2.5f, 2.5f}) {
        SCOPED_TRACE(dx);
        TestGame tg;
        ASSERT_TRUE(tg.load(bossLevel(GetParam())));
        tg.seconds(0.5);
        ballMeetsBoss(tg, /*grounded=*/true, dx);
        EXPECT_EQ(tg.get<rs::RigidBody>("ball")->pendingForce(), rs::Vec2(0, 0)) << "the ball is not known yet";
        tg.seconds(0.6);
        ballMeetsBoss(tg, /*grounded=*/true, dx);
        // The sideways part points away from the boss: a ball at -2.5 gets -4500, one at 2.5 gets
        // 4500. The upward part is the same for both.
        EXPECT_EQ(tg.get<rs::RigidBody>("ball")->pendingForce(), rs::Vec2(dx < 0 ? -4500 : 4500, 1500));
        tg.seconds(0.4);
        EXPECT_FALSE(at(tg, "hh3").activeSelf());
        EXPECT_TRUE(boss(tg).mu) << "it slides on";
        EXPECT_FALSE(at(tg, "shell").activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Halting, BothBosses, ::testing::Values("bosslevel3", "bosslevel4"),
                         [](const auto& info) { return info.param; });

// ---- world 3 --------------------------------------------------------------------------------

TEST(Boss3, SixStompsLetOutTheMinionsInTurnTheSeventhBeatsItAndPaysOnce) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bossLevel("bosslevel3")));
    tg.seconds(1.1);
    tg.store().set("star", 4);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        ballMeetsBoss(tg, /*grounded=*/false);
        EXPECT_EQ(tg.store().get("boss3counter"), k);
        // After stomp k exactly the first k minions are out; after the third, for example, `z1` to
        // `z3` are active and `z4` to `z6` are not.
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(at(tg, "z" + std::to_string(j)).activeSelf(), j <= k);
        // Longer than the defeat takes to pay, so a defeat begun too early would show in the gate
        // or the stars.
        tg.seconds(1.2);
        EXPECT_TRUE(at(tg, "gate").activeSelf());
        EXPECT_EQ(tg.store().get("star"), 4);
    }
    // The checks that follow run without a frame in between: the seventh stomp opens the way
    // within the contact itself.
    ballMeetsBoss(tg, /*grounded=*/false);
    EXPECT_FALSE(at(tg, "gate").activeSelf()) << "the way to the exit opens at once";
    EXPECT_FALSE(at(tg, "board").activeSelf());
    EXPECT_TRUE(at(tg, "boom").activeSelf());
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 2);
    // This call still raises the count to 8, but it must not start a second defeat, which would
    // pay the award twice.
    boss(tg).destroy();  // counted like a stomp, but the defeat has begun
    EXPECT_EQ(tg.store().get("boss3counter"), 8);
    tg.seconds(0.55);
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("boss")->isEnabled());
    EXPECT_EQ(tg.store().get("star"), 5) << "the level manager's star for the kill, the ball in the air";
    // 1.05 s after the last stomp: 4 stars at the start, 1 for the kill and 15 for the award make
    // 20.
    tg.seconds(0.5);
    EXPECT_EQ(tg.store().get("star"), 20) << "15 more, once";
    EXPECT_EQ(tg.store().get("level45abc"), 3);
    tg.frames(1);
    EXPECT_EQ(tg.byId("boss"), nullptr);
}

// ---- world 4 --------------------------------------------------------------------------------

struct DropCase {
    // `left` and `right` are the numbers of bomb copies expected from each prototype, not
    // directions to set.
    const char* name;
    bool mr, ml;
    int counted;  // blasts counted before the stomp
    int left, right;
};

class Boss4Drops : public ::testing::TestWithParam<DropCase> {};

TEST_P(Boss4Drops, AStompDropsTheBombOfItsDirection08sLaterAtItsCentre) {
    const DropCase c = GetParam();
    TestGame tg;
    ASSERT_TRUE(tg.load(bossLevel("bosslevel4")));
    tg.seconds(1.1);
    HaltingBoss& b = boss(tg);
    // The direction is written straight into the boss, which also allows the case where neither
    // flag is set and no bomb may drop.
    b.mr = c.mr;
    b.ml = c.ml;
    // Set after the load, because the boss clears its count when it starts.
    tg.store().set("boss4counter", c.counted);
    ballMeetsBoss(tg, /*grounded=*/false);
    tg.get<rs::RigidBody>("boss")->setVelocity({0, 0});  // no coasting: where it is stomped is where it drops
    const rs::Vec3 where = at(tg, "boss").transform().position();
    // Samples at 0.75 s and 0.85 s enclose the drop at 0.8 s.
    tg.seconds(0.75);
    EXPECT_EQ(copiesTagged(tg, "dropL") + copiesTagged(tg, "dropR"), 0);
    tg.seconds(0.1);
    EXPECT_EQ(copiesTagged(tg, "dropL"), c.left);
    EXPECT_EQ(copiesTagged(tg, "dropR"), c.right);
    // Checks the place of whatever copies exist. With none the loop checks nothing, so the counts
    // above are what prove that a bomb was dropped.
    for (const auto& e : tg->scene().entities())
        if (e->id().find("bomb") == 0 && e->id().find('~') != std::string::npos)
            EXPECT_EQ(e->transform().position(), where);
}

// Five and six counted blasts mark the border: at five a stomp still drops a bomb, at six it drops
// none because it begins the defeat.
INSTANTIATE_TEST_SUITE_P(Boss4, Boss4Drops,
                         ::testing::Values(DropCase{"GoingRight", true, false, 0, 0, 1},
                                           DropCase{"GoingLeft", false, true, 3, 1, 0},
                                           DropCase{"NoDirectionYet", false, false, 0, 0, 0},
                                           DropCase{"FiveCounted", true, false, 5, 0, 1},
                                           DropCase{"SixCounted", true, false, 6, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Boss4, ABlastCountsOncePerOneAndAHalfSecondsAndPutsOutItsIcon) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bossLevel("bosslevel4")));
    tg.seconds(1.1);
    auto icons = [&] {
        int lit = 0;
        for (int k = 1; k <= 6; ++k) lit += at(tg, "z" + std::to_string(k)).activeSelf();
        return lit;
    };
    // The first contact counts at once, with no frame in between, and puts out the icon of its
    // number.
    bossEnters(tg, "circle");
    EXPECT_EQ(tg.store().get("boss4counter"), 1);
    EXPECT_FALSE(at(tg, "z1").activeSelf());
    tg.seconds(1.0);
    bossEnters(tg, "circle");
    at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerStay, at(tg, "circle"));
    EXPECT_EQ(tg.store().get("boss4counter"), 1) << "the same blast, or one within 1.5 s";
    EXPECT_EQ(icons(), 5);
    // 1.55 s after the counted blast but only 0.55 s after the ignored contacts. That this one
    // counts shows that ignored contacts do not start the wait over.
    tg.seconds(0.55);
    bossEnters(tg, "circle");
    EXPECT_EQ(tg.store().get("boss4counter"), 2);
    EXPECT_FALSE(at(tg, "z2").activeSelf());
    // Gaps of 1.6 s let each of these blasts count. There are six icons, so the seventh has none
    // left to put out.
    for (int k = 3; k <= 7; ++k) {
        tg.seconds(1.6);
        bossEnters(tg, "circle");
    }
    EXPECT_EQ(tg.store().get("boss4counter"), 7) << "a seventh only counts";
    EXPECT_EQ(icons(), 0);
    EXPECT_NE(tg.byId("boss"), nullptr) << "blasts alone never beat it";
}

TEST(Boss4, WithSixBlastsCountedAStompBeatsItIn33SecondsWithFourBursts) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bossLevel("bosslevel4")));
    tg.seconds(1.1);
    tg.store().set("boss4counter", 6);
    tg.store().set("star", 2);
    ballMeetsBoss(tg, /*grounded=*/false);
    // The defeat starts 0.8 s after the stomp, so at 0.75 s the gate must still be in place.
    tg.seconds(0.75);
    EXPECT_TRUE(at(tg, "gate").activeSelf());
    tg.seconds(0.1);  // 0.85
    EXPECT_FALSE(at(tg, "gate").activeSelf());
    EXPECT_FALSE(at(tg, "board").activeSelf());
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 2);
    const char* bursts[] = {"be1", "be2", "be3", "be4"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(bursts[k]);
        // At step k the bursts up to k are showing and the later ones are not: the first at 0.85
        // s, the fourth at 2.35 s. No wait follows the last one, so the clock stands at 2.35 s
        // after the loop.
        for (int j = 0; j < 4; ++j) EXPECT_EQ(at(tg, bursts[j]).activeSelf(), j <= k);
        if (k < 3) tg.seconds(0.5);
    }
    EXPECT_EQ(tg.store().get("star"), 2) << "the level manager's star comes 0.3 s later";
    // Comes while the defeat is running and must neither restart it nor add a second award.
    ballMeetsBoss(tg, /*grounded=*/false);  // a stomp during the defeat
    tg.seconds(0.5);                         // 2.85
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("boss")->isEnabled());
    tg.seconds(0.5);  // 3.35
    // 2 at the start, 1 from the level manager and 15 for the award.
    EXPECT_EQ(tg.store().get("star"), 18) << "its star and the award, once";
    EXPECT_EQ(tg.store().get("level45abc"), 0) << "no world key";
    tg.frames(1);
    EXPECT_EQ(tg.byId("boss"), nullptr);
}

// The boss gets no shell, icons, gate, bombs or markers, and the scene has no level manager, so
// every optional reference is tried as absent.
TEST(HaltingBosses, MissingReferencesDoNothing) {
    for (const char* type : {"bosslevel3", "bosslevel4"}) {
        SCOPED_TRACE(type);
        TestGame tg;
        ASSERT_TRUE(tg.load(std::string(R"({"entities":[
            {"id":"boss","components":[{"type":"RigidBody","gravityScale":0},{"type":")") + type + R"(","moveforce":5}]},
            {"id":"ball","tag":"p","components":[{"type":"CatControl","enabled":false}]},
            {"id":"c","tag":"bcircule"},{"id":"lb","tag":"lb"}]})"));
        tg.seconds(1.1);
        // Eight rounds go past the count needed for the defeat in both types. The 1.6 s between
        // them lets each blast count.
        for (int k = 0; k < 8; ++k) {
            boss(tg).destroy();
            at(tg, "boss").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "ball"));
            at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "c"));
            tg.seconds(1.6);
        }
        tg.seconds(4);
        EXPECT_EQ(tg.byId("boss") == nullptr, false) << "without `orgzom` nothing is removed";
        // Without a level manager there is no extra star for the kill, so the award of 15 stands
        // alone.
        EXPECT_EQ(tg.store().get("star"), 15) << "paid once";
    }
}

// ---- real arenas ------------------------------------------------------------------------------

// A floor between walls at x = 6 and 50 with a pen at the left end (1 high, to x = 15), the
// ball parked high above it (weightless, so only the test moves it) and what the test adds.
std::string arena(const std::string& entities) {
    // The text passed in follows a comma, so it must hold at least one entity and must not start
    // with a comma. The floor drops from 1 to 0 at x = 15, and that step is the edge of the pen.
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level45","h1":"#hh1","h2":"#hh2","h3":"#hh3"}]},
        {"id":"hh1"},{"id":"hh2"},{"id":"hh3"},
        {"id":"ball","tag":"p","layer":"Player","position":[28,30],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"CatControl","enabled":false}]},
        {"id":"floor","layer":"Ground","components":[{"type":"EdgeCollider","points":[[6,10],[6,1],[15,1],[15,0],[50,0],[50,10]]}]},
        {"id":"gate","position":[60,0]},)" +
           entities + "]}";
}

float bossX(TestGame& tg) { return at(tg, "boss").transform().position().x; }

// Lets the boss slide for `seconds` and gives the range its centre covered.
std::pair<float, float> slide(TestGame& tg, double seconds) {
    // Starts from the present position and samples every 0.1 s, so a boss that stands still gives
    // a range of nearly zero width.
    float lo = bossX(tg), hi = lo;
    for (double t = 0; t < seconds; t += 0.1) {
        tg.seconds(0.1);
        lo = std::min(lo, bossX(tg));
        hi = std::max(hi, bossX(tg));
    }
    return {lo, hi};
}

// A stomp from above, then the ball is taken out of the way again.
void stompFromAbove(TestGame& tg, const std::string& id) {
    // The ball is put above the victim, the contact is delivered by hand, and the ball is moved
    // back, all before another step runs. No physics step therefore sees it beside the boss.
    const rs::Vec3 p = at(tg, id).transform().position();
    at(tg, "ball").transform().setPosition({p.x, p.y + 2.5f, 0});
    tg.get<CatControl>("ball")->istouchingground = false;
    at(tg, id).deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "ball"));
    at(tg, "ball").transform().setPosition({28, 30, 0});
    tg.get<rs::RigidBody>("ball")->setVelocity({0, 0});
}

TEST(Boss3Arena, SlidesBetweenItsBoundsStaysHaltedUntilItsMinionDiesThenSlidesOn) {
    TestGame tg;
    // The minion starts inactive and is the boss's `z1`, so the first stomp lets it out. It refers
    // back to the boss, its shell and the bound markers, which it needs to end the halt when it
    // dies.
    ASSERT_TRUE(tg.load(arena(R"(
        {"id":"lb","template":"@boundmarker-lb","position":[12,1.5],"scale":[12,3]},
        {"id":"rb","template":"@boundmarker-rb","position":[44,1.5],"scale":[12,3]},
        {"id":"boss","template":"@boss-slider3","position":[28,0.8],"overrides":{"#/bosslevel3":{
            "z1":"#m1","left":"#lb","right":"#rb","fristend":"#gate"}}},
        {"id":"m1","template":"@minion-level3zombie","position":[11,1.55],"active":false,"overrides":{"#/level3zombie":{
            "boss3":"#boss/bosslevel3","left":"#lb","right":"#rb","antiground":"#boss.shell","heart":"#gate"}}},
        {"id":"m1l","template":"@turnmarker-l","position":[8,1]},
        {"id":"m1r","template":"@turnmarker-r","position":[14,1]})")));
    // Long enough to visit both ends. The limits enclose the turning points: the left one must lie
    // between 16.6 and 21, the right one between 35 and 39.4.
    const auto [lo, hi] = slide(tg, 16);
    EXPECT_LT(lo, 21) << "it reached the left bound";
    EXPECT_GT(hi, 35) << "it reached the right bound";
    EXPECT_GT(lo, 16.6) << "and never reached the pen";
    EXPECT_LT(hi, 39.4);

    stompFromAbove(tg, "boss");
    EXPECT_TRUE(at(tg, "m1").activeSelf());
    EXPECT_TRUE(at(tg, "boss.shell").activeSelf());
    // Lets the boss coast to a stop first, so the narrow range measured next is about the halt and
    // not about leftover speed.
    tg.seconds(2);
    const float halted = bossX(tg);
    const auto [mlo, mhi] = slide(tg, 6);
    EXPECT_LT(mhi - mlo, 0.05) << "halted while its minion walks";
    const rs::Vec3 minion = at(tg, "m1").transform().position();
    EXPECT_GT(minion.x, 7.5);
    EXPECT_LT(minion.x, 14.5) << "the minion keeps to its pen";

    stompFromAbove(tg, "m1");
    // The shell is still there 0.9 s after the minion is stomped and gone at 1.1 s, so the restart
    // waits for the minion's end, about a second after the stomp.
    tg.seconds(0.9);
    EXPECT_TRUE(at(tg, "boss.shell").activeSelf());
    tg.seconds(0.2);
    EXPECT_FALSE(at(tg, "boss.shell").activeSelf());
    const auto [rlo, rhi] = slide(tg, 14);
    EXPECT_GT(rhi - rlo, 10) << "it slides again from " << halted;
    EXPECT_GT(rlo, 16.6);
    EXPECT_LT(rhi, 39.4);
}

TEST(Boss4Arena, ItsBombBlastsOnTheShellCountsAndRestartsItBetweenFreshMarkers) {
    TestGame tg;
    ASSERT_TRUE(tg.load(arena(R"(
        {"id":"bounds","template":"@bounds-slider4"},
        {"id":"i1","position":[28,6]},
        {"id":"boss","template":"@boss-slider4","position":[28,0.8],"overrides":{"#/bosslevel4":{"z1":"#i1","fristend":"#gate"}}})")));
    const auto [lo, hi] = slide(tg, 16);
    EXPECT_LT(lo, 21);
    EXPECT_GT(hi, 35);
    EXPECT_GT(lo, 16.6);
    EXPECT_LT(hi, 39.4);

    stompFromAbove(tg, "boss");
    // The markers are destroyed by the stomp, and this frame lets the removal happen. They are
    // looked up by tag because they come out of one template.
    tg.frames(1);
    EXPECT_EQ(tg->scene().findTagged("lb"), nullptr);
    // Just past the 0.8 s delay of the drop, so exactly one copy must exist.
    tg.seconds(0.9);
    EXPECT_EQ(copiesTagged(tg, "bomb"), 1) << "its bomb lies on the shell";
    const float halted = bossX(tg);
    tg.seconds(2.9);  // 3.8 s after the stomp: just before the blast
    EXPECT_EQ(tg.store().get("boss4counter"), 0);
    EXPECT_NEAR(bossX(tg), halted, 0.3) << "halted while the fuse burns";
    tg.seconds(0.2);
    EXPECT_EQ(tg.store().get("boss4counter"), 1) << "the blast circle reached the sleeping boss";
    EXPECT_FALSE(at(tg, "i1").activeSelf());
    // The blast is counted before the halt ends: the shell stays until the bomb itself is gone.
    EXPECT_TRUE(at(tg, "boss.shell").activeSelf());
    tg.seconds(1.0);  // 5.0 s: the bomb has burnt out
    EXPECT_EQ(copiesTagged(tg, "bomb"), 0);
    EXPECT_FALSE(at(tg, "boss.shell").activeSelf());
    // Fatal, because the marker is dereferenced two lines below.
    ASSERT_NE(tg->scene().findTagged("lb"), nullptr) << "fresh markers";
    ASSERT_NE(tg->scene().findTagged("rb"), nullptr);
    EXPECT_EQ(tg->scene().findTagged("lb")->transform().position().x, 12) << "where the template stands";
    // The same limits as before the stomp, now with the new markers doing the turning.
    const auto [rlo, rhi] = slide(tg, 16);
    EXPECT_GT(rhi - rlo, 10) << "it slides again";
    EXPECT_GT(rlo, 16.6);
    EXPECT_LT(rhi, 39.4);
}

}  // namespace
