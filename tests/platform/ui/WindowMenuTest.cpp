// The menu in the game's window under Xvfb (and the same run headless): the
// pause button is pressed by "click #id", the game pauses, the pause menu's
// selected button is pressed by the keyboard, and its tween slides the panel
// in although the game's time stands still.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestGame.h"

namespace {

// An X server of our own; the display number is the one Xvfb picked.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) ::dup2(devnull, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", (char*)nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            return;
        }
        char buf[32] = {};
        ssize_t n = 0, got;
        while (n < ssize_t(sizeof buf) - 1 && (got = ::read(fds[0], buf + n, sizeof buf - 1 - n)) > 0) {
            n += got;
            if (buf[n - 1] == '\n') break;
        }
        ::close(fds[0]);
        if (n > 0) display_ = ":" + std::string(buf, std::strlen(buf) - (buf[n - 1] == '\n'));
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

std::string run(const std::string& env, const std::string& args) {
    const std::string cmd = env + " " + RS_EXECUTABLE + " --store :memory: --assets " RS_SOURCE_DIR "/assets --scene " RS_FIXTURES
                            "/ui-pause.json --print-state " + args + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game time stamped on the first trace line containing `what`, or -1.
double stampOf(const std::string& trace, const std::string& what) {
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);)
        if (l.find(what) != std::string::npos) return std::atof(l.c_str());
    return -1;
}

void checkRun(const std::string& env, const std::string& mode) {
    rs::test::TestGame scratch;  // for its temporary folder
    const std::string replay = scratch.tempDir() + "/pause.replay", trace = scratch.tempDir() + "/trace";
    std::ofstream(replay) << "0.30 click #pausebutton\n"  // by click: the game pauses, the menu shows
                             "0.60 down <Keyboard>/enter\n"  // by keyboard: "slide", the menu's selected button
                             "0.70 up <Keyboard>/enter\n";
    const std::string out = run(env, mode + " --ads placeholder --replay " + replay + " --trace " + trace + " --seconds 1.8");
    const std::string t = slurp(trace);
    SCOPED_TRACE(mode + "\n" + out + "\n" + t);
    const double paused = stampOf(t, "click #pausebutton"), slid = stampOf(t, "click #slide");
    ASSERT_GE(paused, 0);
    ASSERT_GE(slid, 0) << "Enter pressed the pause menu's selected button";
    EXPECT_DOUBLE_EQ(slid, paused) << "the game's clock stood still between the two presses";
    EXPECT_NE(out.find("panel tag=- active=1 position=0.0000,0.0000"), std::string::npos) << "the tween ran while paused";
    EXPECT_NE(out.find("pausemenu tag=onpausemenu active=1"), std::string::npos);
    EXPECT_NE(out.find("pausebutton tag=onpause active=0"), std::string::npos);
}

TEST(WindowMenu, PausedMenuPressedByClickAndKeyboardHeadless) { checkRun("", "--headless"); }

TEST(WindowMenu, PausedMenuPressedByClickAndKeyboardInAWindow) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing?)";
    ASSERT_NO_FATAL_FAILURE(checkRun("DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy", ""));
}

}  // namespace
