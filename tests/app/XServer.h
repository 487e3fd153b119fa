#pragma once
// A private X server (Xvfb) for window tests, and the game binary run on it
// as a child process. Everything started here is stopped here, by its pid.

#include <string>
#include <vector>

#include "platform/render/PngFile.h"

namespace rs::test {

class XServer {
public:
    // Starts Xvfb on a display number it picks itself; check ok() and why().
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return pid_ > 0; }
    const std::string& why() const { return why_; }
    const std::string& display() const { return display_; }  // ":N"

private:
    int pid_ = -1;
    std::string display_, why_;
};

struct ChildRun {
    int pid = -1;
    std::string outPath;  // stdout and stderr
};

// Starts the game with `args` on `display` (dummy audio unless `env` says
// otherwise; LeakSanitizer told about the X and GL libraries' own leaks).
ChildRun startGame(const std::string& display, const std::vector<std::string>& args, const std::string& outPath,
                   const std::vector<std::string>& env = {});
// Waits for it (killing it after `timeoutSeconds`); the exit code, or -1.
int waitGame(ChildRun& run, double timeoutSeconds);

// Runs the game on `display` with `args` and --screenshot into `dir`, and reads the picture,
// which must be `width` x `height`. Call through ASSERT_NO_FATAL_FAILURE: a failed run or
// picture ends the test.
void screenshotRun(const std::string& display, std::vector<std::string> args, const std::string& dir, Pixels& png,
                   double timeoutSeconds = 120, int width = 1280, int height = 720);

// A command line tool (xdotool) run on the display; its exit code.
int onDisplay(const std::string& display, const std::string& command);
bool haveTool(const std::string& name);

std::string slurp(const std::string& path);
std::string lineStartingWith(const std::string& text, const std::string& prefix);

}  // namespace rs::test
