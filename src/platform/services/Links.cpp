/*
 * Opens a web address that the settings list under a name, by handing it to a separate xdg-open
 * process. A request passes its checks in order: the name must be listed, the address must have an
 * acceptable form, and the opener must report success. A failure at any of them is logged and
 * gives false; only a success leaves a trace event. The checks stay the same whichever opener is
 * installed.
 */
#include "platform/services/Links.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Game.h"

namespace rs {

namespace {

// The executable's full path from PATH, found before forking.
std::string findOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/a:/b" the pieces start at 0 and 3; the second has no colon after it, so end becomes 5
    // and start 6, which ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Empty entries, which a shell would read as the current folder, are skipped.
        if (!dir.empty()) {
            std::string full = dir + "/" + program;
            struct stat st;
            // Folders can carry the execute bit too, so the regular file test is needed beside
            // access().
            if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0) return full;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

bool XdgOpener::open(const std::string& url, std::string& error) {
    const std::string program = findOnPath("xdg-open");
    if (program.empty()) {
        error = "xdg-open is not installed (package xdg-utils)";
        return false;
    }
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    // Fork twice so the browser's launcher is nobody's child to wait for: no zombie, no blocking.
    const pid_t child = ::fork();
    if (child < 0) {
        error = std::string("cannot start xdg-open: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            const int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, STDIN_FILENO);
                ::dup2(devnull, STDOUT_FILENO);
            }
            ::execv(program.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // Only the middle process is waited for, and it exits right after its own fork; a signal that
    // interrupts the wait just repeats it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Status 0 means the second fork worked. How xdg-open itself ends is not seen here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "cannot start xdg-open";
        return false;
    }
    return true;
}

Links::Links(Game& game) : game_(game), opener_(std::make_unique<XdgOpener>()) {}

bool Links::acceptable(const std::string& url) {
    const std::string scheme = "https://";
    // The address must be longer than the scheme, so the host character read below exists.
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    // Unsigned, so bytes of 0x80 and up compare as large values and are refused instead of turning
    // negative.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    const char host = url[scheme.size()];
    return host != '/' && host != ':' && host != '@';
}

bool Links::open(const std::string& name) {
    const auto& all = game_.settings().links;
    auto it = all.find(name);
    if (it == all.end()) {
        game_.log().error("link \"" + name + "\" refused: it is not listed under \"links\" in " + game_.assetsDir() +
                          "/settings.json");
        return false;
    }
    if (!acceptable(it->second)) {
        std::string shown = it->second;  // the message never carries control characters
        for (char& c : shown)
            if ((unsigned char)c < 0x20 || (unsigned char)c == 0x7f) c = '?';
        game_.log().error("link \"" + name + "\" refused: only plain https:// addresses are opened, not \"" + shown +
                          "\"");
        return false;
    }
    std::string error;
    // setOpener accepts a null pointer, hence the test before the call.
    if (!opener_ || !opener_->open(it->second, error)) {
        game_.log().error("link \"" + name + "\" (" + it->second + ") could not be opened: " + error);
        return false;
    }
    game_.trace().event("link", name + " " + it->second);
    return true;
}

Links& links(Game& game) {
    // The system already registered is reused, so an opener set on it stays in effect for later
    // callers.
    if (Links* l = game.system<Links>()) return *l;
    return game.addSystem(std::make_unique<Links>(game));
}

}  // namespace rs
