/*
 * Runs the game executable as a child process on a private Xvfb display and hands back its exit
 * code, output and screenshots. An XServer that started supplies the display string; startGame
 * spawns the game on it and returns a ChildRun, which waitGame polls, reaps and marks as finished
 * by setting its pid to -1. screenshotRun chains these steps for a single picture. Spawned
 * children get an edited copy of the environment, so the test process leaves its own unchanged.
 */
#include "XServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace rs::test {

namespace {

// The comparison takes in the '=', so an extra "DISPLAY=:5" drops an inherited "DISPLAY=:0" but
// keeps "DISPLAYX=1". Every extra entry must contain '=': without one the compared length is 0,
// which matches every inherited entry.
std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || kv.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced) env.push_back(kv);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The result points into the strings of v, so v must outlive it and stay unchanged until the
// spawn. The closing null is how posix_spawn finds the end of the array.
std::vector<char*> pointers(std::vector<std::string>& v) {
    std::vector<char*> p;
    for (std::string& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

std::string findXvfb() {
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb", "/opt/X11/bin/Xvfb"})
        if (::access(p, X_OK) == 0) return p;
    return "";
}

}  // namespace

// Each early return leaves pid_ at -1, so ok() is false and why() gives the reason. pid_ is set
// last, once the display number is known.
XServer::XServer() {
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        why_ = "Xvfb is not installed (scripts/install-deps installs it)";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe for Xvfb";
        return;
    }
    // -displayfd: Xvfb picks a free display and writes its number to the pipe.
    std::vector<std::string> args{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"};
    std::vector<std::string> env = environment({});
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    // Output goes to /dev/null, while the write end of the pipe stays open in the child under the
    // same number that -displayfd names.
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    auto argv = pointers(args);
    auto envp = pointers(env);
    // posix_spawn returns the error number itself, which is why strerror gets rc and not errno.
    const int rc = posix_spawn(&pid, xvfb.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        why_ = std::string("cannot start Xvfb: ") + std::strerror(rc);
        return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Reads byte by byte up to the newline: "57\n" gives display ":57". The short poll lets the
    // deadline be checked, and because the parent closed its write end, an Xvfb that exits early
    // ends the loop through a read of 0.
    while (std::chrono::steady_clock::now() < deadline) {
        if (::poll(&p, 1, 200) <= 0) continue;
        char c;
        const ssize_t n = ::read(fds[0], &c, 1);
        if (n <= 0 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        why_ = "Xvfb started but offered no display";
        return;
    }
    pid_ = pid;
    display_ = ":" + number;
}

// Waiting after the signal reaps the child, so no zombie stays behind and the server is gone when
// the destructor returns.
XServer::~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

void screenshotRun(const std::string& display, std::vector<std::string> args, const std::string& dir, Pixels& png,
                   double timeoutSeconds, int width, int height) {
    const std::string shot = dir + "/screenshot.png";
    args.push_back("--screenshot");
    args.push_back(shot);
    ChildRun run = startGame(display, args, dir + "/out.txt");
    // The game's own output becomes the failure message. The picture is read after a clean exit,
    // since a failed ASSERT leaves the function.
    ASSERT_EQ(waitGame(run, timeoutSeconds), 0) << slurp(run.outPath);
    std::string error;
    ASSERT_TRUE(readPng(shot, png, &error)) << error;
    ASSERT_EQ(png.width, width);
    ASSERT_EQ(png.height, height);
}

// If the spawn fails, the returned pid stays -1, and waitGame then answers -1 at once.
ChildRun startGame(const std::string& display, const std::vector<std::string>& args, const std::string& outPath,
                   const std::vector<std::string>& given) {
    ChildRun run;
    run.outPath = outPath;
    std::vector<std::string> argv{RS_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    // X11, Mesa and fontconfig keep some allocations until exit; the suppressions name only those libraries.
    std::string lsan = std::string("LSAN_OPTIONS=suppressions=") + RS_SOURCE_DIR + "/tests/lsan.supp:print_suppressions=0";
    // This entry replaces the inherited LSAN_OPTIONS, so the options already set there are joined
    // on after a colon.
    if (const char* given = std::getenv("LSAN_OPTIONS"); given && *given) lsan += std::string(":") + given;
    std::vector<std::string> extra = given;
    auto has = [&](const std::string& key) {
        for (const std::string& kv : given)
            if (kv.rfind(key + "=", 0) == 0) return true;
        return false;
    };
    extra.push_back("DISPLAY=" + display);
    if (!has("SDL_AUDIODRIVER")) extra.push_back("SDL_AUDIODRIVER=dummy");
    extra.push_back(lsan);
    // Mesa unloads its GL driver when the display closes, so what the driver still holds at exit
    // looks leaked from an unknown module that no suppression can name. Loaded up front, the
    // driver stays until the end and those blocks are still reachable.
    for (const char* dri : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (::access(dri, R_OK) == 0) {
            // A preloaded driver comes ahead of the AddressSanitizer runtime, and the runtime
            // refuses to start in that order unless this check is off.
            std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
            if (const char* given = std::getenv("ASAN_OPTIONS"); given && *given) asan += std::string(":") + given;
            extra.push_back("LD_PRELOAD=" + std::string(dri));
            extra.push_back(asan);
            break;
        }
    std::vector<std::string> env = environment(extra);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open of descriptor 1: sharing that open file gives both streams one write
    // position, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    auto a = pointers(argv);
    auto e = pointers(env);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0].c_str(), &fa, nullptr, a.data(), e.data()) == 0) run.pid = pid;
    posix_spawn_file_actions_destroy(&fa);
    return run;
}

// Checks every 20 ms without blocking. A game that never started, ran out of time or died by a
// signal gives -1. The pid is cleared after reaping, so a second call cannot wait for or kill an
// unrelated process.
int waitGame(ChildRun& run, double timeoutSeconds) {
    if (run.pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (true) {
        const pid_t r = ::waitpid(run.pid, &status, WNOHANG);
        if (r == run.pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(run.pid, SIGKILL);
            ::waitpid(run.pid, &status, 0);
            run.pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shell sets DISPLAY for the first simple command alone, so pass one command, not a chain.
int onDisplay(const std::string& display, const std::string& command) {
    const std::string cmd = "DISPLAY=" + display + " " + command + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

// A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the first match without its newline, or an empty string when no line matches.
std::string lineStartingWith(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

}  // namespace rs::test
