// Animation controllers: parameters by name, scene-defined states turning them
// into looks, frame sequences, freezing while disabled, and the screen fade.

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Game.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// A ball whose "pstate" picks a look; a "hit" trigger flashes it for 0.5 s.
const char* kBall = R"({"entities":[{"id":"ball","components":[
  {"type":"Sprite","shape":"circle","color":"#ffffff","size":[1,1]},
  {"type":"Animator"},
  {"type":"AnimState","name":"flash","param":"hit","test":"trigger","tint":"#ffff00","hold":0.5},
  {"type":"AnimState","name":"dead","param":"pstate","value":6,"shape":"star","face":3},
  {"type":"AnimState","name":"hurt","param":"pstate","value":2,"tint":"#ff0000","scale":[1.5,0.5]},
  {"type":"AnimState","name":"roll","param":"speed","test":"above","value":0.5,
   "frameFaces":[1,2,3],"frameRate":10},
  {"type":"AnimState","name":"idle"}]}]})";

// SetUp runs one frame before taking the pointers, so every test here begins in "idle". The
// pointers hold for the whole test because none loads another scene. A failed load ends SetUp with
// a fatal failure, and GoogleTest then skips the test body.
struct Ball : ::testing::Test {
    TestGame tg;
    Animator* anim = nullptr;
    Sprite* sprite = nullptr;
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(tg.load(kBall, &err)) << err;
        tg.frames(1);
        anim = tg.get<Animator>("ball");
        sprite = tg.get<Sprite>("ball");
    }
    std::string state() { return anim->currentStateName(); }
};

TEST_F(Ball, ParametersPickTheLook) {
    EXPECT_EQ(state(), "idle");
    anim->setInteger("pstate", 2);
    tg.frames(1);
    EXPECT_EQ(state(), "hurt");
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
    // The look's scale multiplies the scene's size: 1 x 1.5.
    EXPECT_FLOAT_EQ(sprite->size.x, 1.5f);
    anim->setInteger("pstate", 6);
    tg.frames(1);
    EXPECT_EQ(state(), "dead");
    EXPECT_EQ(sprite->shape, ShapeKind::Star);
    EXPECT_EQ(sprite->face, 3);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1})) << "the dead look has no tint";
    // No state matches 3: dead wants 6, hurt wants 2 and "speed" was never set. "idle" names no
    // parameter, so it isn't returned to either.
    anim->setInteger("pstate", 3);
    tg.frames(1);
    EXPECT_EQ(state(), "dead") << "with no state holding, the current one stays";
    EXPECT_EQ(anim->getInteger("pstate"), 3);

    const auto& lines = tg->trace().lines();
    // Setting a parameter leaves a trace line. It is searched for as a part, since other text may
    // stand before it.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("anim #ball pstate=6") != std::string::npos; }));
}

TEST_F(Ball, ATriggerIsConsumedAndItsStateHeld) {
    anim->setInteger("pstate", 2);
    // Both flash and hurt now have their condition met, and flash, listed first, wins.
    anim->setTrigger("hit");
    tg.frames(1);
    EXPECT_EQ(state(), "flash");
    EXPECT_FALSE(anim->triggerSet("hit")) << "entering the state consumes the trigger";
    tg.seconds(0.4);
    EXPECT_EQ(state(), "flash") << "held for 0.5 s although pstate asks for hurt";
    // Over 0.6 s since the trigger, so the hold has run out. A trigger still set would bring flash
    // back here instead of hurt.
    tg.seconds(0.2);
    EXPECT_EQ(state(), "hurt");
}

TEST_F(Ball, FramesStepAtTheFrameRateAndFreezeWhileDisabled) {
    anim->setFloat("speed", 2);
    tg.frames(1);
    EXPECT_EQ(state(), "roll");
    EXPECT_EQ(sprite->face, 1);
    // At 10 frames a second each face lasts 0.1 s, here five steps of 0.02 s.
    tg.seconds(0.1, 0.02);
    EXPECT_EQ(sprite->face, 2);
    // Two more faces: 2 to 3, then round to 1.
    tg.seconds(0.2, 0.02);
    EXPECT_EQ(sprite->face, 1) << "the sequence loops";

    anim->setEnabled(false);
    anim->setInteger("pstate", 2);
    // Long enough for two face changes if the animator were running, so an unchanged face means it
    // stood still.
    tg.seconds(0.25, 0.02);
    EXPECT_EQ(state(), "roll") << "frozen: no state change";
    EXPECT_EQ(sprite->face, 1) << "frozen: no frame advance";
    anim->setEnabled(true);
    tg.frames(1);
    // "speed" is still 2, so roll's condition holds as well; hurt is listed before it and wins.
    EXPECT_EQ(state(), "hurt") << "resumes with what was set meanwhile";
}

TEST_F(Ball, GameTimeAnimatorsStopWhileThePauseHolds) {
    anim->setFloat("speed", 2);
    tg.frames(1);
    tg->setTimeScale(0);
    // Running, this would be five face changes, from 1 to 3. A multiple of three would end on 1
    // again and prove nothing.
    tg.seconds(0.5, 0.02);
    EXPECT_EQ(sprite->face, 1);
}

TEST_F(Ball, AColourSetFromCodeSurvivesTheNextLookChange) {
    // A cube zombie tints its sprite at a stomp while its animation changes look.
    const Color green{0.2f, 0.9f, 0.3f, 1};
    sprite->color = green;
    anim->setInteger("pstate", 6);
    tg.frames(1);
    ASSERT_EQ(state(), "dead");
    EXPECT_EQ(sprite->shape, ShapeKind::Star) << "the look changed";
    EXPECT_EQ(sprite->color, green) << "and kept the tint from code";
    // The looks' own tints now multiply the new colour, and a fade from code lasts too.
    sprite->setAlpha(0.5f);
    anim->setInteger("pstate", 2);
    tg.frames(1);
    ASSERT_EQ(state(), "hurt");
    // Colour from code times the red tint: 0.2 x 1, 0.9 x 0, 0.3 x 0, with the alpha of 0.5 kept.
    EXPECT_EQ(sprite->color, (Color{0.2f, 0, 0, 0.5f}));
    anim->setInteger("pstate", 6);
    tg.frames(1);
    // Green and blue had been multiplied down to 0, so 0.9 and 0.3 can't be worked back from the
    // sprite. They return only if the code's colour is remembered apart from the tint.
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.9f, 0.3f, 0.5f})) << "the red was the look's, not the code's";
}

TEST(Fade, TheFadeInAtTheStartAndTheFadeoutTrigger) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"fade","template":"@fade"}]})", &err)) << err;
    Entity* fade = tg->findTagged("fadecontroller");
    ASSERT_NE(fade, nullptr);
    Image* overlay = fade->get<Image>();
    tg.frames(1);
    // Not exactly 1, since the first frame may already have begun the fade.
    EXPECT_GT(overlay->color.a, 0.9f) << "a scene starts black";
    tg.seconds(0.7);
    EXPECT_FLOAT_EQ(overlay->color.a, 0) << "and fades in";

    tg->setTimeScale(0);  // the overlay is UI: it runs on unscaled time
    fade->get<Animator>()->setTrigger("fadeout");
    tg.seconds(0.25);
    // Half black after 0.25 s, so the whole fade takes about 0.5 s; the tolerance allows for frame
    // steps.
    EXPECT_NEAR(overlay->color.a, 0.5f, 0.05f);
    // Brings the total to 0.55 s, just past the end of the fade.
    tg.seconds(0.3);
    EXPECT_FLOAT_EQ(overlay->color.a, 1);
    EXPECT_EQ(overlay->color.r, 0);
    tg.seconds(1);
    EXPECT_FLOAT_EQ(overlay->color.a, 1) << "stays black until the scene changes";
}

}  // namespace
