// The force pads: who presses each one and how, whose body it pushes, the
// growing push, the angle pad's direction, the pressed look and sound, and a
// real ball thrown by a real pad.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mechanisms/ForcePads.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// What varies between pad scenes. Tests fill it with designated initializers, which must follow
// the order of declaration here, and whatever they leave out keeps its default: an unrotated
// addforceonplayer pad with the ball present.
struct PadDef {
    std::string type = "addforceonplayer";
    std::string fields = R"("buttonsound": "push", "x": 0, "y": 2000)";
    bool ball = true;
    float rotation = 0;
};

// A pad, the ball (no gravity, no controller, so only pads push it), a bomb and
// a crate whose body a scene may name.
std::string padScene(const PadDef& d) {
    // The ball's text carries its own trailing comma, so the entity list stays valid JSON both
    // with the ball and with an empty string in its place.
    const std::string ball = d.ball ? R"(
      {"id": "ball", "tag": "p", "position": [-5, 0], "components": [
        {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.5}]},)"
                                    : "";
    return R"({"entities": [)" + ball + R"(
      {"id": "bomb", "tag": "bomb", "position": [5, 0], "components": [
        {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.4}]},
      {"id": "crate", "position": [10, 0], "components": [
        {"type": "RigidBody", "gravityScale": 0}, {"type": "BoxCollider"}]},
      {"id": "pad", "position": [0, -3], "rotation": )" +
           std::to_string(d.rotation) + R"(, "components": [
        {"type": "BoxCollider", "size": [2, 0.4]}, {"type": "Animator"}, {"type": "AudioSource"},
        {"type": ")" + d.type + R"(", )" + d.fields + R"(}]}]})";
}

rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    EXPECT_NE(e, nullptr) << id;
    return *e;
}

// `who` touches the pad, as physics reports it to both.
void touch(TestGame& tg, const std::string& who, bool trigger = false) {
    using C = rs::Entity::Contact;
    rs::Entity& pad = at(tg, "pad");
    rs::Entity& other = at(tg, who);
    pad.deliverContact(trigger ? C::TriggerEnter : C::CollisionEnter, other);
    other.deliverContact(trigger ? C::TriggerEnter : C::CollisionEnter, pad);
}

// The force gathered on a body but not yet consumed by a physics step. Read it right after
// touch(), before any frame runs; once a step has applied the push it is gone from here.
rs::Vec2 pending(TestGame& tg, const std::string& id) { return tg.get<rs::RigidBody>(id)->pendingForce(); }

// Counts only one-shots whose source is the pad, so a sound from another entity cannot satisfy an
// expectation about the pad.
int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip && s.source == "pad";
    return n;
}

std::unique_ptr<TestGame> loaded(const PadDef& d) {
    auto tg = std::make_unique<TestGame>();
    std::string err;
    // EXPECT rather than ASSERT, because ASSERT_TRUE returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(tg->load(padScene(d), &err)) << err;
    return tg;
}

}  // namespace

// Each row presses a fresh pad once and then checks all three bodies, so a push on the wrong body
// fails just as a missing one does. Rows with an empty `pushed` cover the wrong toucher or the
// wrong kind of contact.
TEST(ForcePads, EachMemberIsPressedByItsOwnContactAndPushesItsOwnBody) {
    // The crate is named because it is neither the ball nor the bomb: a push arriving there can
    // only come from m_Body2D, not from whoever touched the pad or from the ball in play.
    const std::string named = R"("m_Body2D": "#crate", "x": 0, "y": 2000)";
    struct Case {
        std::string type, fields;
        std::string who;
        bool trigger;
        std::string pushed;  // the body that gets (0, 2000); empty: nothing happens
    } cases[] = {
        {"addforceonplayer", R"("x": 0, "y": 2000)", "ball", false, "ball"},
        {"addforceonplayer", R"("x": 0, "y": 2000)", "bomb", false, "ball"},
        {"addforceonplayer", R"("x": 0, "y": 2000)", "ball", true, ""},
        {"addforceonplayer", R"("x": 0, "y": 2000)", "crate", false, ""},
        {"addforceangle", R"("x": 0, "y": 2000)", "ball", false, "ball"},
        {"addforceangle", R"("x": 0, "y": 2000)", "bomb", false, "ball"},
        {"addforceangle", R"("x": 0, "y": 2000)", "ball", true, ""},
        {"addforceonbomb", named, "bomb", false, "crate"},
        {"addforceonbomb", named, "ball", false, ""},
        {"addforceonbomb", named, "bomb", true, ""},
        {"addforceonplayer1", named, "ball", false, "crate"},
        {"addforceonplayer1", named, "bomb", false, "crate"},
        {"addforceonplayer1", named, "ball", true, ""},
        {"addforceonplayer2", R"("x": 0, "y": 2000)", "ball", true, "ball"},
        {"addforceonplayer2", R"("x": 0, "y": 2000)", "bomb", true, ""},
        {"addforceonplayer2", R"("x": 0, "y": 2000)", "ball", false, ""},
        {"addforceonplayer3", R"("x": 0, "y": 2000)", "ball", true, "ball"},
        {"addforceonplayer3", R"("x": 0, "y": 2000)", "bomb", true, ""},
        {"addforceonplayer3", R"("x": 0, "y": 2000)", "ball", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " touched by " + c.who + (c.trigger ? " (trigger)" : " (collision)"));
        auto tg = loaded({.type = c.type, .fields = c.fields});
        tg->seconds(1.1);  // every pad knows the ball by now
        touch(*tg, c.who, c.trigger);
        for (const char* body : {"ball", "bomb", "crate"}) {
            // `pushed` is a std::string, so this compares text, not pointers. An empty `pushed`
            // equals none of the three ids, and the row then expects zero force on every body.
            const rs::Vec2 want = body == c.pushed ? rs::Vec2{0, 2000} : rs::Vec2{0, 0};
            EXPECT_NEAR(pending(*tg, body).x, want.x, 1e-3) << body;
            EXPECT_NEAR(pending(*tg, body).y, want.y, 1e-3) << body;
        }
        // One step applies it, and only it.
        tg->seconds(0.1);
        // A tenth of a second spans several physics steps. The push belongs to the first of them,
        // so the latest step must show no force; a pad that kept pushing would fail here. Rows
        // without a pushed body have nothing to look up.
        if (!c.pushed.empty()) EXPECT_NEAR(tg->get<rs::RigidBody>(c.pushed)->lastStepForce().y, 0, 1e-3);
    }
}

TEST(ForcePads, ThePressedLookAndTheSoundOfEachMember) {
    struct Case {
        std::string type, fields;
        bool trigger;
        const char* look;   // the parameter that is 1 while pressed; null: none
        const char* clip;   // what it plays when pressed; null: silent
    } cases[] = {
        {"addforceonplayer", R"("buttonsound": "push", "y": 1)", false, "pressunpress", "push"},
        {"addforceangle", R"("buttonsound": "push", "y": 1)", false, "pressunpress", "push"},
        {"addforceonbomb", R"("buttonsound": "push", "y": 1)", false, "pressunpress", "push"},
        {"addforceonplayer1", R"("y": 1)", false, nullptr, nullptr},
        {"addforceonplayer2", R"("myclip": "jump", "y": 1)", true, "redup", "jump"},
        {"addforceonplayer3", R"("myclip": "jump", "y": 1)", true, "blueup", "jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto tg = loaded({.type = c.type, .fields = c.fields});
        tg->seconds(1.1);
        // The bomb pad ignores the ball, so it needs its own toucher; the other five types in the
        // table all accept the ball.
        touch(*tg, c.type == "addforceonbomb" ? "bomb" : "ball", c.trigger);
        rs::Animator& anim = *tg->get<rs::Animator>("pad");
        // All three parameters are read for every pad, so one that sets another pad's parameter
        // fails too. `c.look` is tested for null first because comparing a std::string with a null
        // pointer is undefined.
        for (const char* p : {"pressunpress", "redup", "blueup"})
            EXPECT_EQ(anim.getInteger(p), c.look && std::string(p) == c.look ? 1 : 0) << p;
        if (c.clip) EXPECT_EQ(played(*tg, c.clip), 1);
        // Counts one-shots from every source, unlike played(), so a silent pad must leave the list
        // empty and the others may add nothing beyond their one clip.
        EXPECT_EQ(tg->backend().oneShots.size(), c.clip ? 1u : 0u);
        tg->seconds(0.15);
        if (c.look) EXPECT_EQ(anim.getInteger(c.look), 1) << "still pressed after 0.15 s";
        // The two waits add up to 0.25 s after the touch, which brackets the release at 0.2 s:
        // still 1 at 0.15 s, back to 0 here.
        tg->seconds(0.1);
        if (c.look) EXPECT_EQ(anim.getInteger(c.look), 0) << "released 0.2 s after the push";
    }
}

// A press raises the push by Iy only 0.2 s later. In the second case the presses at about 1.1 s
// and 1.2 s both give 2000, since no growth has landed yet; by the third both have, giving 2000 +
// 2 * 500 = 3000. Quick presses share a force, but none of their growth is lost.
TEST(ForcePads, EachPushIsStrongerByTheGrowthAndPushesWithinAFifthOfASecondShareTheirForce) {
    struct Case {
        const char* what;
        std::vector<double> gaps;  // seconds before each press
        std::vector<float> pushes;  // the upward force of each
    } cases[] = {
        {"apart", {1.1, 0.3, 0.3, 0.3}, {2000, 2500, 3000, 3500}},
        {"two within 0.2 s", {1.1, 0.1, 0.3}, {2000, 2000, 3000}},
        {"three within 0.2 s", {1.1, 0.05, 0.05, 0.3}, {2000, 2000, 2000, 3500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tg = loaded({.fields = R"("x": 0, "y": 2000, "Ix": 0, "Iy": 500)"});
        for (size_t i = 0; i < c.gaps.size(); ++i) {
            tg->seconds(c.gaps[i]);
            touch(*tg, "ball");
            EXPECT_NEAR(pending(*tg, "ball").y, c.pushes[i], 1e-3) << "push " << i + 1;
            EXPECT_NEAR(pending(*tg, "ball").x, 0, 1e-3);
            // Two frames of 1/60 s last longer than one 0.02 s physics step, while a single frame
            // might run none. They also add about 0.03 s to every gap: in the last case the third
            // press comes roughly 0.17 s after the first, still inside the 0.2 s window.
            tg->frames(2);  // applied; the next push starts from nothing pending
        }
    }
}

TEST(ForcePads, APushBeforeTheBallIsKnownShowsSoundsAndGrowsButPushesNothing) {
    auto tg = loaded({.fields = R"("buttonsound": "push", "x": 0, "y": 2000, "Ix": 0, "Iy": 500)"});
    // The pad looks for the ball at 1 s, so this press at 0.5 s comes too early for it to have a
    // body to push.
    tg->seconds(0.5);
    touch(*tg, "ball");
    EXPECT_EQ(pending(*tg, "ball").y, 0);
    EXPECT_EQ(tg->get<rs::Animator>("pad")->getInteger("pressunpress"), 1);
    EXPECT_EQ(played(*tg, "push"), 1);
    tg->seconds(0.6);  // found at 1 s
    touch(*tg, "ball");
    // The growth from the press at 0.5 s landed at about 0.7 s, so the press at 1.1 s pushes with
    // 2000 + 500.
    EXPECT_NEAR(pending(*tg, "ball").y, 2500, 1e-3) << "the early press still raised the push";
}

TEST(ForcePads, ThePadsThatFindNoBallPushNothingAndThePadsOfANamedBodyFallBackToTheBall) {
    {
        auto tg = loaded({.fields = R"("x": 0, "y": 2000)", .ball = false});
        tg->seconds(1.1);
        // The bomb is a valid presser for this pad, so the press itself counts. With no ball in
        // the scene the force must be dropped, not passed to the bomb or the crate.
        touch(*tg, "bomb");
        EXPECT_EQ(pending(*tg, "bomb").y, 0);
        EXPECT_EQ(pending(*tg, "crate").y, 0);
    }
    for (const char* type : {"addforceonbomb", "addforceonplayer1"}) {
        SCOPED_TRACE(type);
        // The named body is a character that the level manager removed.
        auto tg = loaded({.type = type, .fields = R"("m_Body2D": "#crate", "x": 300, "y": 0)"});
        (*tg)->destroy(tg->byId("crate"));
        // Lets the removal of the crate take effect before the press, so the pad meets a body that
        // is really gone.
        tg->frames(1);
        touch(*tg, "bomb");
        EXPECT_NEAR(pending(*tg, "ball").x, 300, 1e-3) << "the ball in play gets it";
        auto none = loaded({.type = type, .fields = R"("x": 300, "y": 0)"});
        // Pressed straight after loading, without the wait of just over a second used for the
        // other pads: the fallback must find the ball at the moment of the press.
        touch(*none, "bomb");
        EXPECT_NEAR(pending(*none, "ball").x, 300, 1e-3) << "no body named: the ball in play";
    }
}

// The push is y times the pad's up direction, (-sin r, cos r) for a rotation of r degrees. At 90
// that is (-1, 0), giving (-2000, 0); at -45 it is (0.7071, 0.7071), giving 1414.21 on both axes.
TEST(ForcePads, TheAnglePadPushesAlongItsOwnUpDirectionAsItTurns) {
    struct Case {
        float rotation;
        rs::Vec2 push;
    } cases[] = {{0, {0, 2000}}, {90, {-2000, 0}}, {-45, {1414.21f, 1414.21f}}, {180, {0, -2000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // x and its growth are ignored; y is the strength.
        auto tg = loaded({.type = "addforceangle", .fields = R"("x": 777, "y": 2000, "Ix": 50)", .rotation = c.rotation});
        tg->seconds(1.1);
        touch(*tg, "ball");
        EXPECT_NEAR(pending(*tg, "ball").x, c.push.x, 0.05f);
        EXPECT_NEAR(pending(*tg, "ball").y, c.push.y, 0.05f);
    }
    // Turned while in play: the next push follows, and `angle` follows the turn.
    auto tg = loaded({.type = "addforceangle", .fields = R"("y": 1000, "Iy": 1000)"});
    tg->seconds(1.1);
    tg->byId("pad")->transform().setRotation(-90);
    // Gives the pad frames in which to copy its new rotation into `angle` before that field is
    // checked and the push is made.
    tg->frames(2);
    EXPECT_FLOAT_EQ(tg->get<addforceangle>("pad")->angle, -90);
    touch(*tg, "ball");
    // At -90 degrees up points along +x. The strength is still the plain 1000, because Iy counts
    // only after a first press.
    EXPECT_NEAR(pending(*tg, "ball").x, 1000, 0.05f);
    EXPECT_NEAR(pending(*tg, "ball").y, 0, 0.05f);
}

// Nothing is delivered by hand here: the contacts, the throw and the landings all come from the
// simulated scene. The bomb starts inactive so that it falls only when the test wants it to.
TEST(ForcePads, ABombLandingOnAPadThrowsTheBallWhereverItIsAndTheBallBouncesOnIt) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "ground", "layer": "Ground", "components": [{"type": "EdgeCollider", "points": [[-30, 0], [30, 0]]}]},
      {"id": "ball", "template": "@ball", "position": [-10, 0.5]},
      {"id": "pad", "layer": "Ground", "position": [0, 0.2], "components": [
        {"type": "BoxCollider", "size": [2, 0.4]}, {"type": "addforceonplayer", "y": 3000}]},
      {"id": "bomb", "tag": "bomb", "position": [0, 4], "active": false, "components": [
        {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.4}]}]})",
                        &err))
        << err;
    rs::Entity* ball = tg.byId("ball");
    // Runs the game for the given time and returns the greatest height the ball reached, sampled
    // after every frame. The start value of -100 lies far below the scene, so the first sample
    // replaces it.
    auto highest = [&](double seconds) {
        float top = -100;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            tg.frames(1);
            top = std::max(top, ball->transform().position().y);
        }
        return top;
    };
    // Besides showing that the ball rests, these 1.5 s take the pad past the 1 s mark at which it
    // finds the ball, so the bomb's landing has a body to push.
    EXPECT_LT(highest(1.5), 0.6f) << "resting on the ground, 10 units from the pad";
    tg.byId("bomb")->setActive(true);
    EXPECT_GT(highest(1.5), 2.5f) << "thrown by the bomb's landing, as high as a jump";
    // The pad sets only y, so the throw goes straight up and the ball must stay near x = -10, not
    // be drawn toward the pad.
    EXPECT_NEAR(ball->transform().position().x, -10, 0.5f);
    // Dropped on the pad itself, it is thrown back up at every landing.
    tg.byId("bomb")->setActive(false);
    ball->transform().setPosition({0, 3, 0});
    // The ball is released from a height of 3, and a mere fall or a lossy bounce would not take it
    // above that. Passing 3 takes a push from the pad, now pressed by the ball itself because the
    // bomb is switched off.
    EXPECT_GT(highest(1.2), 3.0f);
    EXPECT_GT(highest(1.2), 3.0f) << "and again";
}
