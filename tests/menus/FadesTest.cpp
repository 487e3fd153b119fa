// The fades: a sprite eased between two alphas from its start, a text faded by a
// hundredth each frame, and the scene fade's trigger.

#include <gtest/gtest.h>

#include "menus/Fades.h"
#include "platform/anim/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// `fields` is pasted straight after the enabled flag, so it is either empty or starts with a
// comma. The sprite starts at alpha 1, which lets a fade from 0 show that it sets the alpha at its
// start.
std::string spriteScene(const std::string& type, const std::string& fields, bool enabled = true) {
    return R"({"entities":[{"id":"glow","components":[{"type":"Sprite","color":[1,0.8,0.2,1]},
        {"type":")" + type + R"(","enabled":)" + (enabled ? "true" : "false") + fields + "}]}]}";
}

float alpha(TestGame& tg) { return tg.get<rs::Sprite>("glow")->color.a; }

// `quarter` is a quarter of the way in time only for the case that lasts 10 seconds. At the
// default duration 2.5 seconds is the middle, hence 0.5 there.
struct Fade {
    const char* type;
    std::string fields;
    float from, quarter, later;  // alpha at the start, after 2.5 s and after 6 s and more
};
// GoogleTest finds this overload by its name and uses it to print the parameter in readable form.
void PrintTo(const Fade& f, std::ostream* os) { *os << f.type << f.fields; }

// The parameterized cases run under "Ranges/SpriteFades", so the plain tests below can share the
// name without a clash.
class SpriteFades : public ::testing::TestWithParam<Fade> {};

TEST_P(SpriteFades, EaseFromOneEndToTheOtherOverTheDuration) {
    const Fade& f = GetParam();
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(spriteScene(f.type, f.fields), &error)) << error;
    tg.frames(1, 0.05);  // the start: t = 0
    EXPECT_NEAR(alpha(tg), f.from, 1e-4);
    tg.frames(50, 0.05);  // 2.5 s
    EXPECT_NEAR(alpha(tg), f.quarter, 1e-4);
    tg.frames(70, 0.05);
    EXPECT_NEAR(alpha(tg), f.later, 1e-4);
    // Only the cases with the default duration are followed further. The one lasting 10 seconds
    // would still be changing at 8 seconds.
    if (f.fields.find("duration") == std::string::npos) {
        tg.frames(40, 0.05);
        EXPECT_NEAR(alpha(tg), f.later, 1e-4) << "it stays at its end";
    }
    // The alpha is replaced by 1 on both sides so that the comparison covers red, green and blue
    // alone.
    const rs::Color c = tg.get<rs::Sprite>("glow")->color;
    EXPECT_EQ(rs::Color(c.r, c.g, c.b, 1), rs::Color(1, 0.8f, 0.2f, 1)) << "only the alpha changes";
}

// A fade runs from "minimum" to "maximum" whichever is larger, so 1 and 0 fade out. In the eased
// case t = 0.25 gives 0.1875 - 0.03125 = 0.15625, and t = 0.6 gives 1.08 - 0.432 = 0.648.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SpriteFades,
    ::testing::Values(Fade{"fadeinout", "", 0, 0.5f, 1}, Fade{"fadeoutin", R"(,"minimum":1,"maximum":0)", 1, 0.5f, 0},
                      Fade{"fadeinout", R"(,"minimum":0.2,"maximum":0.6,"duration":2.5)", 0.2f, 0.6f, 0.6f},
                      // Eased, not linear: 3t^2 - 2t^3 at t = 0.25 and 0.6.
                      Fade{"fadeoutin", R"(,"duration":10)", 0, 0.15625f, 0.648f}),
    [](const auto& info) { return std::string(info.param.type) + "_" + std::to_string(info.index); });

TEST(SpriteFades, ADurationOfZeroOrLessGoesStraightToTheEnd) {
    for (const char* duration : {"0", "-2"}) {
        SCOPED_TRACE(duration);
        TestGame tg;
        std::string error;
        ASSERT_TRUE(tg.load(spriteScene("fadeoutin", std::string(R"(,"minimum":1,"maximum":0.25,"duration":)") + duration), &error))
            << error;
        tg.frames(1);
        // One frame is enough to be at "maximum", so such a duration must not be treated as a fade
        // that has yet to begin.
        EXPECT_FLOAT_EQ(alpha(tg), 0.25f);
    }
}

TEST(SpriteFades, EnabledLaterItFadesFromThatMoment) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(spriteScene("fadeoutin", R"(,"minimum":1,"maximum":0,"duration":1)", false), &error)) << error;
    tg.seconds(3);
    EXPECT_FLOAT_EQ(alpha(tg), 1) << "untouched while switched off";
    tg.get<fadeoutin>("glow")->setEnabled(true);
    tg.frames(1);
    // Three seconds have passed since the load, three times the duration, so a fade timed from the
    // load would already be at 0.
    EXPECT_NEAR(alpha(tg), 1, 0.03);
    tg.seconds(0.5);
    EXPECT_NEAR(alpha(tg), 0.5f, 0.05);
}

std::string textScene(float startAlpha) {
    return R"({"entities":[{"id":"hint","components":[
        {"type":"Text","text":"Run!","color":[1,0.2,0.2,)" + std::to_string(startAlpha) + R"(]},{"type":"FadeText"}]}]})";
}

TEST(FadeText, FadesOutInAHundredFramesWhateverTheirLengthAndTurnsWhite) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(textScene(1), &error)) << error;
    rs::Text& text = *tg.get<rs::Text>("hint");
    tg.frames(50, 0.1);  // long frames: still counted one by one
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4);
    EXPECT_EQ(rs::Color(text.color.r, text.color.g, text.color.b, 1), rs::Color(1, 1, 1, 1));
    tg.frames(50, 0.001);
    // A hundred float steps of 0.01 need not end on exactly 0, so the bound is half of one 8-bit
    // colour level. The five frames after it leave room for one more step to bring the alpha to 0
    // or below.
    EXPECT_LT(text.color.a, 0.5f / 255) << "drawn clear after 100 frames";
    tg.frames(5);
    EXPECT_LE(text.color.a, 0);
    const float end = text.color.a;
    tg.frames(5);
    EXPECT_EQ(text.color.a, end) << "it stops once clear";
}

TEST(FadeText, AlmostClearItTakesOneStepBelowZeroAndStops) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(textScene(0.005f), &error)) << error;
    tg.frames(1);
    // The step is taken because the alpha is still above zero, and it is not clamped: 0.005 - 0.01
    // = -0.005. Being below zero then ends the fade.
    EXPECT_NEAR(tg.get<rs::Text>("hint")->color.a, -0.005f, 1e-6);
    tg.frames(3);
    EXPECT_NEAR(tg.get<FadeText>("hint")->alpha, -0.005f, 1e-6);
    EXPECT_NEAR(tg.get<rs::Text>("hint")->color.a, -0.005f, 1e-6);
}

TEST(fadecontrollerscript, FadeoutSetsItsEntitysTrigger) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"fade","components":[{"type":"Animator"},{"type":"fadecontrollerscript"}]}]})", &error))
        << error;
    tg.frames(1);
    auto& animator = *tg.get<rs::Animator>("fade");
    EXPECT_FALSE(animator.triggerSet("fadeout"));
    tg.get<fadecontrollerscript>("fade")->fadeout();
    // The trigger is read right after the call, with no frame between in which the animator could
    // use it up.
    EXPECT_TRUE(animator.triggerSet("fadeout"));
}

}  // namespace
