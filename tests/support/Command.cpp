/*
 * Runs a command through a pipe with stderr joined to stdout, then turns its end status into an
 * exit code.
 */
#include "support/Command.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace rs::test {

int runCommand(const std::string& command, std::string* out) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    // Reads on even without `out`, so the command cannot stall on a full pipe.
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        if (out) out->append(buf.data(), n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace rs::test
