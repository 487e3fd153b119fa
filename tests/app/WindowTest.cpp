// The game in a real window on a private X server: what the screenshot
// shows, letterboxing, and a session played with real input and recorded
// that replays headless to the same state.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "XServer.h"
#include "platform/camera/Camera.h"
#include "platform/core/StateReport.h"
#include "platform/render/PngFile.h"
#include "platform/render/Sprite.h"
#include "platform/render/Viewport.h"
#include "platform/store/ProgressStore.h"
#include "support/TestGame.h"

using namespace rs;
using namespace rs::test;

namespace {

// The test scene: the ball's playground, with the on-screen controls.
std::string sceneArg() { return RS_SOURCE_DIR "/assets/scenes/TestScene.json"; }

struct Window : ::testing::Test {
    std::unique_ptr<XServer> x;
    TestGame scratch;  // its temporary folder
    void SetUp() override {
        x = std::make_unique<XServer>();
        if (!x->ok()) GTEST_SKIP() << "no X server can be started for window tests: " << x->why();
    }
    std::string file(const std::string& name) const { return scratch.tempDir() + "/" + name; }
    // Runs the game to its end; its output.
    std::string play(const std::vector<std::string>& args, int* code = nullptr) {
        ChildRun run = startGame(x->display(), args, file("out.txt"));
        const int rc = waitGame(run, 90);
        if (code) *code = rc;
        return slurp(run.outPath);
    }
    // Waits (up to a minute: a sanitizer build on a busy machine loads slowly) until the trace
    // file holds `text`; whether it came.
    bool traced(const std::string& trace, const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            if (slurp(trace).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The game's window takes the focus, gives it to the root window `after` seconds later for
    // `away` seconds and takes it back; xdotool's exit code.
    int awayFromTheWindow(double after, double away) {
        return onDisplay(x->display(), "xdotool search --sync --onlyvisible --name rollstomp windowfocus --sync %1 sleep " +
                                           std::to_string(after) + " search --maxdepth 0 --name '' windowfocus %1 sleep " +
                                           std::to_string(away) + " search --name rollstomp windowfocus %1");
    }
    // The recording played headless (`args` are the scene and its limit, and what to print; the
    // store is a fresh one unless they name it); the output.
    std::string replayHeadless(const std::string& recording, const std::string& args, const std::string& name) {
        const std::string store = args.find("--store") == std::string::npos ? " --store :memory:" : "";
        const std::string cmd = std::string(RS_EXECUTABLE) + " --headless" + store + " --print-state --replay " + recording +
                                " " + args + " > " + file(name) + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return slurp(file(name));
    }
};

uint8_t channel(uint32_t rgba, int shift) { return uint8_t(rgba >> shift); }

bool near(uint32_t rgba, Color c, int tolerance) {
    const int want[3] = {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
    const int got[3] = {channel(rgba, 24), channel(rgba, 16), channel(rgba, 8)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(want[i] - got[i]) > tolerance) return false;
    return true;
}

bool black(uint32_t rgba) { return (rgba >> 8) == 0; }

}  // namespace

TEST_F(Window, TheScreenshotIsTheWindowAndShowsTheBallWhereTheBallIs) {
    int code = 0;
    // Recording keeps the window on fixed frames, so a headless game can say where everything is.
    const std::string out = play({"--store", ":memory:", "--scene", sceneArg(), "--seconds", "1.5", "--record", file("r.replay"),
                                  "--screenshot", file("shot.png"), "--print-state"},
                                 &code);
    ASSERT_EQ(code, 0) << out;
    Pixels png;
    std::string err;
    ASSERT_TRUE(readPng(file("shot.png"), png, &err)) << err;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);

    std::set<uint32_t> colours;
    for (uint32_t p : png.rgba) colours.insert(p >> 12);  // a little coarser than 8 bits
    EXPECT_GE(colours.size(), 4u) << "not blank";

    TestGame same;
    ASSERT_TRUE(same.loadFile(sceneArg(), &err)) << err;
    same.seconds(1.5);
    char hash[40];
    std::snprintf(hash, sizeof hash, "state-hash %016llx", static_cast<unsigned long long>(stateHash(same.game())));
    ASSERT_EQ(lineStartingWith(out, "state-hash"), hash) << "the window played as headless does";

    Entity* ball = same->findTagged("p");
    ASSERT_NE(ball, nullptr);
    const Sprite* sprite = ball->get<Sprite>();
    for (Transform* k : ball->transform().children())
        if (!sprite) sprite = k->entity().get<Sprite>();
    ASSERT_NE(sprite, nullptr) << "the ball draws a sprite";
    const View view = currentView(same.game());
    const UnitMapping m = worldMapping(1280, 720, view.centre, view.orthographicSize, view.aspect);
    const Vec2 centre = m.toPixels(sprite->boundsCentre());
    const float radius = sprite->boundsSize().x / 2 * m.pixelsPerUnit;
    ASSERT_GT(radius, 4) << "the ball is big enough to see";
    int inside = 0, matching = 0;
    for (int y = int(centre.y - radius); y <= int(centre.y + radius); ++y)
        for (int x = int(centre.x - radius); x <= int(centre.x + radius); ++x) {
            const float dx = x - centre.x, dy = y - centre.y;
            if (x < 0 || y < 0 || x >= png.width || y >= png.height || dx * dx + dy * dy > 0.6f * radius * radius) continue;
            ++inside;
            matching += near(png.at(x, y), sprite->color, 12);
        }
    ASSERT_GT(inside, 0) << "the ball is on screen";
    EXPECT_GT(matching * 2, inside) << "most of the ball's middle shows its colour (the face takes the rest)";
    // Away from the ball the ball's colour is rare.
    int elsewhere = 0;
    for (int y = 0; y < png.height; y += 4)
        for (int x = 0; x < png.width; x += 4) {
            const float dx = x - centre.x, dy = y - centre.y;
            if (dx * dx + dy * dy > 4 * radius * radius) elsewhere += near(png.at(x, y), sprite->color, 12);
        }
    EXPECT_LT(elsewhere, 50);
}

TEST_F(Window, ASquareWindowShowsTheViewLetterboxedBetweenBlackBars) {
    int code = 0;
    const std::string out = play({"--store", ":memory:", "--scene", RS_FIXTURES "/render/ball-scene.json", "--frames", "5",
                                  "--window", "900x900", "--screenshot", file("square.png")},
                                 &code);
    ASSERT_EQ(code, 0) << out;
    Pixels png;
    std::string err;
    ASSERT_TRUE(readPng(file("square.png"), png, &err)) << err;
    ASSERT_EQ(png.width, 900);
    ASSERT_EQ(png.height, 900);
    const int bar = int((900 - 900 * 9.0 / 16) / 2);  // 196 rows above and below
    for (int x : {0, 450, 899}) {
        EXPECT_TRUE(black(png.at(x, 5))) << x;
        EXPECT_TRUE(black(png.at(x, bar - 3))) << x;
        EXPECT_FALSE(black(png.at(x, bar + 3))) << x;
        EXPECT_FALSE(black(png.at(x, 450))) << x;
        EXPECT_TRUE(black(png.at(x, 900 - bar + 3))) << x;
    }
    // The sky is the camera's background colour.
    EXPECT_TRUE(near(png.at(450, bar + 20), Color{0x87 / 255.0f, 0xbf / 255.0f, 0xeb / 255.0f, 1}, 2));
}

TEST_F(Window, ARecordedSessionReplaysHeadlessToTheSameState) {
    const bool scripted = haveTool("xdotool");
    // Input from a replay file reaches the recording too, so the test has input even without xdotool.
    std::ofstream(file("script.replay")) << "3.0 down <Keyboard>/leftArrow\n3.4 up <Keyboard>/leftArrow\n";
    // The on-screen buttons switched on in the settings, so the mouse can hold one; the headless
    // replay starts from the same progress.
    {
        ProgressStore settings;
        ASSERT_EQ(settings.open(file("window.db")).status, ProgressStore::OpenStatus::Ok);
        settings.set("touchcontrols", 1);
        ASSERT_TRUE(settings.flush());
    }
    std::filesystem::copy_file(file("window.db"), file("headless.db"));
    ChildRun run = startGame(x->display(),
                             {"--store", file("window.db"), "--scene", sceneArg(), "--seconds", "5", "--record", file("rec.replay"),
                              "--replay", file("script.replay"), "--print-state"},
                             file("window.txt"));
    ASSERT_GT(run.pid, 0);
    if (scripted) {
        // Hold the on-screen right button with the mouse, then tap the keyboard: real X input.
        const int rc = onDisplay(x->display(),
                                 "xdotool search --sync --onlyvisible --name rollstomp mousemove --window %1 273 620 sleep 1.0 "
                                 "mousedown 1 sleep 0.6 mouseup 1 keydown Right sleep 0.4 keyup Right key space");
        EXPECT_EQ(rc, 0) << "xdotool could not drive the window";
    }
    ASSERT_EQ(waitGame(run, 90), 0) << slurp(run.outPath);
    const std::string window = slurp(run.outPath), recording = slurp(file("rec.replay"));
    EXPECT_NE(recording.find("down <Keyboard>/leftArrow"), std::string::npos) << recording;
    if (scripted) {
        EXPECT_NE(recording.find("down <Keyboard>/rightArrow"), std::string::npos) << recording;
        EXPECT_NE(recording.find("down <Keyboard>/space"), std::string::npos) << recording;
        if (slurp(sceneArg()).find("@touchcontrols") != std::string::npos) {
            EXPECT_NE(recording.find("down right"), std::string::npos) << "the on-screen button is recorded as its control\n" << recording;
        }
        EXPECT_EQ(recording.find("<Pointer>"), std::string::npos) << "the pointer itself is not recorded";
    } else {
        std::cout << "xdotool is missing: the session's input came from a replay file only\n";
    }

    const std::string headless =
        replayHeadless(file("rec.replay"), "--store " + file("headless.db") + " --scene " + sceneArg() + " --seconds 5", "headless.txt");
    const std::string a = lineStartingWith(window, "state-hash"), b = lineStartingWith(headless, "state-hash");
    EXPECT_FALSE(a.empty()) << window;
    EXPECT_EQ(a, b);
}

TEST_F(Window, InTheBackgroundTheGameStandsStillAndGoesOnWhenFocusedAgain) {
    if (!haveTool("xdotool")) GTEST_SKIP() << "xdotool is needed to move the focus (scripts/install-deps installs it)";
    ChildRun run = startGame(x->display(),
                             {"--store", ":memory:", "--scene", RS_FIXTURES "/render/ball-scene.json", "--seconds", "3", "--trace",
                              file("focus.trace")},
                             file("focus.txt"));
    ASSERT_GT(run.pid, 0);
    // The root window takes the focus for two seconds; --seconds counts only focused time.
    EXPECT_EQ(awayFromTheWindow(0.2, 2), 0);
    ASSERT_EQ(waitGame(run, 60), 0) << slurp(run.outPath);
    // The game says when it stops and starts again, stamped with its own clock.
    double suspended = -1, resumed = -1;
    std::istringstream lines(slurp(file("focus.trace")));
    for (std::string line; std::getline(lines, line);) {
        double t = 0;
        char kind[32] = {};
        if (std::sscanf(line.c_str(), "%lf %31s", &t, kind) != 2) continue;
        if (std::string(kind) == "suspended" && suspended < 0) suspended = t;
        if (std::string(kind) == "resumed" && suspended >= 0 && resumed < 0) resumed = t;
    }
    ASSERT_GE(suspended, 0) << "the game never stood still in the background\n" << slurp(file("focus.trace"));
    ASSERT_GE(resumed, 0) << "the game never went on when focused again";
    EXPECT_EQ(resumed, suspended) << "no game time passed while the window was in the background";
    EXPECT_LT(resumed, 3.0 - 0.1) << "the run went on for the rest of its seconds after the focus came back";
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(Window, RealKeysPauseAndResumeAndTapsShorterThanAFrameJump) {
    if (!haveTool("xdotool")) GTEST_SKIP() << "xdotool is needed for real key presses (scripts/install-deps installs it)";
    ChildRun run = startGame(x->display(),
                             {"--store", ":memory:", "--scene", "ilevel1", "--seconds", "12", "--trace", file("keys.trace"),
                              "--record", file("keys.replay"), "--print-state"},
                             file("keys.txt"));
    ASSERT_GT(run.pid, 0);
    const std::string trace = file("keys.trace");
    ASSERT_TRUE(traced(trace, " ad banners-hidden")) << "the level's first frame";
    // Each tap is a press and its release sent back to back, well inside one frame; each waits
    // for what the one before did (a slow build plays slower than the clock on the wall). The
    // run is long enough for the taps of a loaded machine, whose tools start slowly.
    auto tap = [&](const char* key) {
        return onDisplay(x->display(), std::string("xdotool search --sync --onlyvisible --name rollstomp windowfocus --sync %1 "
                                                   "keydown ") + key + " keyup " + key);
    };
    ASSERT_EQ(onDisplay(x->display(), "sleep 0.5"), 0);
    ASSERT_EQ(tap("space"), 0);
    ASSERT_TRUE(traced(trace, " sound jump ")) << slurp(trace);
    // The second jump once the ball is down again: on a loaded machine the game plays slower
    // than the wall clock, so a tap while it is still in the air (which does nothing) is sent
    // again a second later.
    for (int tries = 0; tries < 20 && countOf(slurp(trace), " sound jump ") < 2; ++tries) {
        ASSERT_EQ(onDisplay(x->display(), "sleep 1"), 0);
        ASSERT_EQ(tap("space"), 0);
        for (int wait = 0; wait < 20 && countOf(slurp(trace), " sound jump ") < 2; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(countOf(slurp(trace), " sound jump "), 2) << slurp(trace);
    ASSERT_EQ(tap("Escape"), 0);
    ASSERT_TRUE(traced(trace, " click #GameManger.hud.pause")) << slurp(trace);
    ASSERT_EQ(tap("p"), 0);
    ASSERT_TRUE(traced(trace, " click #GameManger.pause.resume")) << slurp(trace);
    ASSERT_EQ(waitGame(run, 90), 0) << slurp(run.outPath);
    const std::string out = slurp(run.outPath), all = slurp(trace);
    EXPECT_EQ(countOf(all, " sound jump "), 2) << all;
    EXPECT_EQ(countOf(all, " click #GameManger.hud.pause"), 1) << all;
    EXPECT_EQ(countOf(all, " click #GameManger.pause.resume"), 1) << all;
    EXPECT_NE(out.find("GameManger.pause tag=onpausemenu active=0"), std::string::npos) << out;

    // The taps went into the recording as they came, and play back alike.
    const std::string again =
        replayHeadless(file("keys.replay"), "--scene ilevel1 --seconds 12 --trace " + file("again.trace"), "again.txt");
    EXPECT_EQ(countOf(slurp(file("again.trace")), " sound jump "), 2);
    EXPECT_EQ(lineStartingWith(out, "state-hash"), lineStartingWith(again, "state-hash"));
}

TEST_F(Window, LosingFocusInALevelOpensItsPauseMenuAndTheRecordingKeepsIt) {
    if (!haveTool("xdotool")) GTEST_SKIP() << "xdotool is needed to move the focus (scripts/install-deps installs it)";
    ChildRun run = startGame(x->display(),
                             {"--store", ":memory:", "--scene", "ilevel1", "--seconds", "3", "--record", file("focus.replay"),
                              "--trace", file("focus.trace"), "--print-state"},
                             file("focus.txt"));
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(traced(file("focus.trace"), " ad banners-hidden")) << "the level's first frame";
    EXPECT_EQ(awayFromTheWindow(1.2, 1), 0);
    ASSERT_EQ(waitGame(run, 60), 0) << slurp(run.outPath);
    const std::string out = slurp(run.outPath), recording = slurp(file("focus.replay"));
    EXPECT_NE(out.find("GameManger.pause tag=onpausemenu active=1"), std::string::npos) << "coming back waits in the pause menu\n" << out;
    EXPECT_NE(recording.find("click #GameManger.hud.pause"), std::string::npos) << recording;

    const std::string again = replayHeadless(file("focus.replay"), "--scene ilevel1 --seconds 3", "focus-again.txt");
    EXPECT_EQ(lineStartingWith(out, "state-hash"), lineStartingWith(again, "state-hash"));
}

TEST_F(Window, TheSoundCardHearsTheMusicAndTheJump) {
    // SDL's disk driver writes what a sound card would play: 16-bit stereo at 44.1 kHz.
    std::ofstream(file("jump.replay")) << "1.0 down jump\n1.1 up jump\n";
    ChildRun run = startGame(x->display(),
                             {"--store", ":memory:", "--scene", RS_FIXTURES "/render/ball-scene.json", "--seconds", "2", "--record",
                              file("r.replay"), "--replay", file("jump.replay")},
                             file("sound.txt"), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + file("card.raw")});
    ASSERT_EQ(waitGame(run, 60), 0) << slurp(run.outPath);
    const std::string raw = slurp(file("card.raw"));
    ASSERT_GT(raw.size(), size_t(44100 * 4)) << "at least a second of sound";
    const auto* samples = reinterpret_cast<const int16_t*>(raw.data());
    const size_t n = raw.size() / 2;
    int loudest = 0, leftRightDiffer = 0;
    for (size_t i = 0; i + 1 < n; i += 2) {
        loudest = std::max(loudest, std::abs(int(samples[i])));
        leftRightDiffer += samples[i] != samples[i + 1];
    }
    EXPECT_GT(loudest, 3000) << "the music (at half volume) and the jump are heard";
    EXPECT_LT(loudest, 32767) << "nothing clips";
    EXPECT_EQ(leftRightDiffer, 0) << "mono clips play on both sides alike";
}

TEST(WindowOptions, AScreenshotNeedsTheWindowAndWindowSizesAreChecked) {
    struct Case {
        std::string args;
        int code;
    } cases[] = {
        {"--headless --store :memory: --scene " RS_FIXTURES "/render/ball-scene.json --screenshot /tmp/x.png", 2},
        {"--window 10x10", 2},
        {"--window big", 2},
        {"--window 800x600x2", 2},
    };
    for (const Case& c : cases) {
        const std::string cmd = std::string(RS_EXECUTABLE) + " " + c.args + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code) << c.args;
    }
}
