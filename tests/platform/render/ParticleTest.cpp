// Particle effects: rate, bursts, switching emission off and on, the same
// particles on every run, and no trace of them in the game's state.

#include <gtest/gtest.h>

#include "platform/core/StateReport.h"
#include "platform/render/Frame.h"
#include "platform/render/ParticleEmitter.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// The fields are pasted in after a comma, so the text must hold at least one field and no comma at
// either end. The crate puts a physics body in the scene, which gives the state hash more than the
// effect to cover.
std::string scene(const std::string& emitter) {
    return R"({"entities":[{"id":"fx","position":[2,3],"components":[{"type":"ParticleEmitter",)" + emitter + R"(}]},
      {"id":"crate","position":[0,5],"components":[{"type":"RigidBody"},{"type":"BoxCollider"}]}]})";
}

struct Particles : ::testing::Test {
    TestGame tg;
    // Null until load() has succeeded, and owned by the scene in tg.
    ParticleEmitter* emitter = nullptr;
    // Call through ASSERT_NO_FATAL_FAILURE: a scene that fails to load ends the test.
    void load(const std::string& fields) {
        std::string err;
        ASSERT_TRUE(tg.load(scene(fields), &err)) << err;
        emitter = tg.get<ParticleEmitter>("fx");
        ASSERT_NE(emitter, nullptr);
    }
};

}  // namespace

TEST_F(Particles, EmitAtTheirRateAndDieAtTheEndOfTheirLife) {
    ASSERT_NO_FATAL_FAILURE(load(R"("rate": 30, "lifetime": 0.5, "speed": 0)"));
    ParticleEmitter& fx = *emitter;
    // Lives vary by a fifth, so the shortest is 0.4 s; after 0.3 s none has died yet and the count
    // is simply 30 * 0.3 = 9.
    tg.seconds(0.3);
    EXPECT_NEAR(double(fx.aliveCount()), 9, 1.5);
    tg.seconds(2);
    // At a steady state about rate x lifetime are alive (lives vary by a fifth either way).
    EXPECT_NEAR(double(fx.aliveCount()), 15, 4);
    DrawList list;
    collectFrame(tg.game(), list);
    EXPECT_EQ(list.commands().size(), fx.aliveCount());
    for (const DrawCommand& c : list.commands()) EXPECT_EQ(c.position, Vec2(2, 3)) << "still particles stay where they were born";
}

TEST_F(Particles, StoppingLetsTheLastOnesFadeAndPlayingStartsWithABurst) {
    ASSERT_NO_FATAL_FAILURE(load(R"("rate": 50, "burst": 12, "lifetime": 0.4)"));
    ParticleEmitter& fx = *emitter;
    tg.frames(1);
    // At least 12 and not exactly 12, because the steady rate may add a particle in the same
    // frame.
    EXPECT_GE(fx.aliveCount(), 12u) << "the burst comes out when the effect starts";
    fx.stop();
    const size_t before = fx.aliveCount();
    tg.frames(1);
    EXPECT_LE(fx.aliveCount(), before);
    // The longest life is 0.4 * 1.2 = 0.48 s, so 0.6 s outlasts them all.
    tg.seconds(0.6);
    EXPECT_EQ(fx.aliveCount(), 0u);
    fx.play();
    // play() gives its burst at once, before a frame runs, so here the count is exact.
    EXPECT_EQ(fx.aliveCount(), 12u);
    // Switched on by writing the field, as a behaviour may.
    fx.stop();
    tg.seconds(0.6);
    fx.emitting = true;
    // A plain write to the field calls nothing, so the change can only be noticed, and the burst
    // made, when the next frame runs.
    tg.frames(1);
    EXPECT_GE(fx.aliveCount(), 12u);
    // Hiding the entity leaves nothing behind to pop up later.
    tg.byId("fx")->setActive(false);
    // Checked without a frame in between: the particles must go with the switch itself, as an
    // inactive entity may get no further updates.
    EXPECT_EQ(fx.aliveCount(), 0u);
    tg.seconds(0.5);
    EXPECT_EQ(fx.aliveCount(), 0u);
}

TEST_F(Particles, APausedGameHoldsThemStill) {
    ASSERT_NO_FATAL_FAILURE(load(R"("rate": 40, "lifetime": 1, "speed": 3)"));
    ParticleEmitter& fx = *emitter;
    tg.seconds(0.5);
    DrawList before, after;
    collectFrame(tg.game(), before);
    // The real second that follows is as long as a particle's life, so had the effect run on
    // unscaled time the positions would differ.
    tg->setTimeScale(0);
    tg.seconds(1);
    collectFrame(tg.game(), after);
    // Ends the test on a mismatch, because the loop below uses one list's length to index both.
    ASSERT_EQ(before.commands().size(), after.commands().size());
    for (size_t i = 0; i < before.commands().size(); ++i) EXPECT_EQ(before.commands()[i].position, after.commands()[i].position);
    EXPECT_GT(fx.aliveCount(), 0u);
}

TEST(ParticleRuns, AreTheSameEveryTimeAndLeaveTheStateAndTheRandomNumbersAlone) {
    // Each run has a game of its own, so nothing carries over. The checks inside are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    auto run = [](bool emitting, std::vector<Vec2>* positions) {
        TestGame tg;
        std::string err;
        EXPECT_TRUE(tg.load(scene(std::string(R"("rate": 60, "burst": 5, "spread": 180, "gravity": 4, "emitting": )") +
                                  (emitting ? "true" : "false")),
                            &err))
            << err;
        tg.seconds(1.5);
        if (positions) {
            DrawList list;
            collectFrame(tg.game(), list);
            for (const DrawCommand& c : list.commands()) positions->push_back(c.position);
        }
        return std::make_pair(stateHash(tg.game()), tg->random().range(0, 1000000));
    };
    std::vector<Vec2> a, b;
    const auto on = run(true, &a);
    run(true, &b);
    // Without this, two empty lists would pass as the same particles.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b) << "the same particles on every run";
    // The two scenes differ only in the emitting flag, so any trace of the particles in the hash
    // or in the next random number would show here.
    const auto off = run(false, nullptr);
    EXPECT_EQ(on.first, off.first) << "particles are not game state";
    EXPECT_EQ(on.second, off.second) << "particles draw no game random numbers";
}

TEST(ParticleValues, BadValuesAreNamedAndReplaced) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(scene(R"("rate": -3, "lifetime": -1, "maxParticles": -5)"), &err)) << err;
    const ParticleEmitter& fx = *tg.get<ParticleEmitter>("fx");
    EXPECT_EQ(fx.rate, 0);
    EXPECT_EQ(fx.life, 1);
    EXPECT_EQ(fx.maxParticles, 0);
    int named = 0;
    for (const std::string& l : tg->trace().lines())
        if (l.find("warning") != std::string::npos && l.find("'fx': ParticleEmitter.") != std::string::npos) ++named;
    // Three fields are bad and each needs a warning of its own; other warnings about the same
    // emitter are allowed.
    EXPECT_GE(named, 3);
    tg.seconds(0.5);
    EXPECT_EQ(fx.aliveCount(), 0u);
}
