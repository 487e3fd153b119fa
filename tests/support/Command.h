#pragma once
// Runs a shell command line the test wrote itself (the game, a tool) and collects what it prints.

#include <string>

namespace rs::test {

// The exit code, or -1 when it did not exit normally; stdout and stderr go to `out`.
int runCommand(const std::string& command, std::string* out = nullptr);

}  // namespace rs::test
