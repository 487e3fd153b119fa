// The rollstomp command line as tools and tests use it: exit codes and printed results.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

namespace {

struct Outcome {
    int code;
    std::string out;
};

Outcome rollstomp(const std::string& args) {
    std::string cmd = std::string(RS_EXECUTABLE) + " " + args + " 2>/dev/null";
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string lastLine(const std::string& s) {
    auto end = s.find_last_not_of('\n');
    auto start = s.rfind('\n', end);
    return s.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

const std::string kLives = std::string("--headless --store :memory: --scene ") + RS_FIXTURES + "/lives.json";

TEST(CommandLine, PrintsTheStoreAndTheStateWithAStableHash) {
    Outcome a = rollstomp(kLives + " --seconds 1 --print-store --print-state");
    ASSERT_EQ(a.code, 0);
    EXPECT_NE(a.out.find("totallives=5\n"), std::string::npos);
    EXPECT_NE(a.out.find("flag tag=l active=1 position=1.5000,-2.0000,0.0000"), std::string::npos) << a.out;
    EXPECT_EQ(lastLine(a.out).rfind("state-hash ", 0), 0u);
    Outcome b = rollstomp(kLives + " --seconds 1 --print-store --print-state");
    EXPECT_EQ(lastLine(a.out), lastLine(b.out)) << "the same run gives the same hash";
}

TEST(CommandLine, AChangeInTheDocumentChangesTheHash) {
    const std::string moved = testing::TempDir() + "/lives-moved.json";
    std::ifstream in(std::string(RS_FIXTURES) + "/lives.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find("[1.5, -2]"), 9, "[1.5, -3]");
    std::ofstream(moved) << text;
    Outcome a = rollstomp(kLives + " --seconds 0.5 --print-state");
    Outcome b = rollstomp("--headless --store :memory: --seconds 0.5 --print-state --scene " + moved);
    ASSERT_EQ(b.code, 0);
    EXPECT_NE(lastLine(a.out), lastLine(b.out));
}

TEST(CommandLine, ExitCodes) {
    struct Case {
        std::string args;
        int code;
    } cases[] = {
        {"--help", 0},
        {"--list-behaviours", 0},
        {"--bogus", 2},
        {"--headless --seconds soon", 2},
        {"--headless --store :memory: --replay /nonexistent.replay", 2},
        {"--headless --store :memory: --scene " + std::string(RS_FIXTURES) + "/broken-field.json", 3},
        {"--headless --store :memory: --scene no-such-scene", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(rollstomp(c.args).code, c.code) << c.args;
}

// True once another process holds the store's lock (so a second run must be refused).
bool lockHeldElsewhere(const std::string& store) {
    int fd = ::open((store + ".lock").c_str(), O_RDWR);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // closing drops our lock if we got it
    return held;
}

TEST(CommandLine, ASecondInstanceOnTheSameStoreIsRefused) {
    const std::string store = testing::TempDir() + "/cli-store-" + std::to_string(getpid()) + ".db";
    // The first instance runs until it is killed.
    std::string first = std::string(RS_EXECUTABLE) + " " + kLives + " --store " + store +
                        " --seconds 1e9 --dt 0.001 >/dev/null 2>&1 & echo $!";
    FILE* p = popen(first.c_str(), "r");
    char pid[32] = {0};
    ASSERT_TRUE(fgets(pid, sizeof pid, p));
    pclose(p);
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        held = lockHeldElsewhere(store);
        if (!held) usleep(20000);
    }
    ASSERT_TRUE(held) << "the first instance never opened the store";
    Outcome second = rollstomp("--headless --scene " + std::string(RS_FIXTURES) + "/lives.json --store " + store + " --frames 1");
    std::system(("kill " + std::string(pid)).c_str());
    EXPECT_EQ(second.code, 4);
}

TEST(CommandLine, ListBehavioursShowsFieldsWithTypes) {
    Outcome r = rollstomp("--list-behaviours");
    EXPECT_NE(r.out.find("addlive  fields: gettotallives:int cangetlives:int totallives:int"), std::string::npos) << r.out;
}

TEST(CommandLine, ABrokenDocumentNamesFileEntityAndField) {
    std::string cmd = std::string(RS_EXECUTABLE) + " --headless --store :memory: --scene " + RS_FIXTURES +
                      "/broken-field.json 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    EXPECT_NE(out.find("broken-field.json: entity 'refill': addlive.gettotallives: expected a whole number"),
              std::string::npos)
        << out;
}

}  // namespace
