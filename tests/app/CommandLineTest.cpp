// The rollstomp command line as tools and tests use it: exit codes and printed results.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

namespace {

// A code of -1 means there was no exit status to read, which no expected code in these tests
// equals.
struct Outcome {
    int code;
    std::string out;
};

// `withErrors` keeps what the game says on stderr in `out` too.
Outcome rollstomp(const std::string& args, bool withErrors = false) {
    // The arguments are pasted into a shell command unquoted, so a path containing spaces would be
    // split into several arguments.
    std::string cmd = std::string(RS_EXECUTABLE) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The output is read to its end first: a game still writing into a full pipe would block, and
    // pclose would then wait for it without end.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Skips trailing newlines, then takes what follows the newline before them: for "a\nb\n", end is 2
// and start is 1, giving "b". For empty text end is npos, so the length wraps round to 0 and the
// result is empty.
std::string lastLine(const std::string& s) {
    auto end = s.find_last_not_of('\n');
    auto start = s.rfind('\n', end);
    return s.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The in-memory store lets runs repeat without carrying progress from one to the next, which the
// hash comparisons rely on.
const std::string kLives = std::string("--headless --store :memory: --scene ") + RS_FIXTURES + "/lives.json";

TEST(CommandLine, PrintsTheStoreAndTheStateWithAStableHash) {
    Outcome a = rollstomp(kLives + " --seconds 1 --print-store --print-state");
    ASSERT_EQ(a.code, 0);
    EXPECT_NE(a.out.find("totallives=5\n"), std::string::npos);
    EXPECT_NE(a.out.find("flag tag=l active=1 position=1.5000,-2.0000,0.0000"), std::string::npos) << a.out;
    // rfind with position 0 can match only at the very beginning, so this is a starts-with test.
    EXPECT_EQ(lastLine(a.out).rfind("state-hash ", 0), 0u);
    Outcome b = rollstomp(kLives + " --seconds 1 --print-store --print-state");
    EXPECT_EQ(lastLine(a.out), lastLine(b.out)) << "the same run gives the same hash";
}

TEST(CommandLine, AChangeInTheDocumentChangesTheHash) {
    const std::string moved = testing::TempDir() + "/lives-moved.json";
    std::ifstream in(std::string(RS_FIXTURES) + "/lives.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The 9 is the length of "[1.5, -2]". The fixture must keep that exact spelling, or find
    // returns npos and replace throws.
    text.replace(text.find("[1.5, -2]"), 9, "[1.5, -3]");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game opens it.
    std::ofstream(moved) << text;
    Outcome a = rollstomp(kLives + " --seconds 0.5 --print-state");
    Outcome b = rollstomp("--headless --store :memory: --seconds 0.5 --print-state --scene " + moved);
    ASSERT_EQ(b.code, 0);
    EXPECT_NE(lastLine(a.out), lastLine(b.out));
}

TEST(CommandLine, ExitCodes) {
    // Several arguments are numbers in form but unusable in value: the frame count exceeds 64
    // bits, and 1e-300 is still above zero, so a plain check for zero would let it through.
    struct Case {
        std::string args;
        int code;
    } cases[] = {
        {"--help", 0},
        {"--list-behaviours", 0},
        {"--bogus", 2},
        {"--headless --seconds soon", 2},
        {"--headless --frames 99999999999999999999", 2},
        {"--headless --dt 1e-300", 2},
        {"--headless --dt 0", 2},
        {"--headless --store :memory: --replay /nonexistent.replay", 3},
        {"--headless --store :memory: --scene " + std::string(RS_FIXTURES) + "/broken-field.json", 3},
        {"--headless --store :memory: --scene no-such-scene", 3},
        {"--headless --store /dev/null --frames 1", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(rollstomp(c.args).code, c.code) << c.args;
}

// True once another process holds the store's lock (so a second run must be refused).
bool lockHeldElsewhere(const std::string& store) {
    // Opened without O_CREAT: a lock file that does not exist yet means the first instance has not
    // got that far, and the caller polls again.
    int fd = ::open((store + ".lock").c_str(), O_RDWR);
    if (fd < 0) return false;
    // LOCK_NB makes flock return at once instead of waiting. EWOULDBLOCK tells a lock held by
    // someone else from other failures, and errno is read before close can change it.
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // closing drops our lock if we got it
    return held;
}

TEST(CommandLine, ASecondInstanceOnTheSameStoreIsRefused) {
    // The process id keeps simultaneous test runs off each other's store. kLives already names
    // :memory:, so the test depends on the later --store taking effect; otherwise no lock file
    // would appear at this path.
    const std::string store = testing::TempDir() + "/cli-store-" + std::to_string(getpid()) + ".db";
    // The first instance runs until it is killed.
    std::string first = std::string(RS_EXECUTABLE) + " " + kLives + " --store " + store +
                        " --seconds 1e9 --dt 0.001 >/dev/null 2>&1 & echo $!";
    // The shell starts the game in the background, prints its process id and exits, so pclose
    // returns while the game is still running.
    FILE* p = popen(first.c_str(), "r");
    char pid[32] = {0};
    ASSERT_TRUE(fgets(pid, sizeof pid, p));
    pclose(p);
    bool held = false;
    // Polls up to 500 times with 20 ms between tries, about 10 s in all, because the game takes
    // the lock at some moment after the shell has returned.
    for (int i = 0; i < 500 && !held; ++i) {
        held = lockHeldElsewhere(store);
        if (!held) usleep(20000);
    }
    ASSERT_TRUE(held) << "the first instance never opened the store";
    Outcome second = rollstomp("--headless --scene " + std::string(RS_FIXTURES) + "/lives.json --store " + store + " --frames 1");
    // Comes after the second run has finished, since the lock must be held throughout it, and
    // before the check, so a wrong exit code does not leave the first instance running.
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

TEST(CommandLine, HelpListsEveryExitCode) {
    Outcome r = rollstomp("--help");
    // Only the start of each description is matched, so the wording after it may change freely.
    for (const char* code : {"0 done", "1 the window", "2 bad arguments", "3 a bad file at start", "4 the progress store is in use",
                             "5 progress could not be saved"})
        EXPECT_NE(r.out.find(code), std::string::npos) << code << "\n" << r.out;
}

// A copy of the game's assets (links, not copies) in which one file says `text`.
std::string assetsWith(const std::string& file, const std::string& text) {
    namespace fs = std::filesystem;
    // Together with the process id, the counter gives each call a folder of its own.
    static int n = 0;
    const fs::path source = fs::path(RS_SOURCE_DIR) / "assets";
    const fs::path root = fs::path(testing::TempDir()) / ("cli-assets-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::remove_all(root);
    const fs::path target = root / file;
    fs::path dir = source, copy = root;
    // Walks down to the file one folder at a time, making real folders on its path and linking
    // everything beside it. For scenes/build.json, the first round links all of assets but scenes,
    // and the second links all of scenes but build.json. A link left at either place would send
    // the write below into the game's own assets.
    while (true) {
        fs::create_directories(copy);
        const fs::path next = *target.lexically_relative(copy).begin();
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename() != next) fs::create_symlink(entry.path(), copy / entry.path().filename());
        if (copy / next == target) break;
        dir /= next;
        copy /= next;
    }
    std::ofstream(target) << text;
    return root.string();
}

TEST(CommandLine, ABadFileAtStartStopsTheGameNamingFileAndPlace) {
    struct Case {
        const char* file;
        const char* text;
        const char* expect;
    } cases[] = {
        {"settings.json", R"({"gravity": "down"})", "settings.json: gravity: expected [x, y]"},
        {"settings.json", R"({"layers": ["Default", "Ground", "Ground"]})", "settings.json: layers[2]: \"Ground\" is listed twice"},
        {"settings.json", R"({"fallbackScene": "../../../../tmp/x/outside"})", "settings.json: fallbackScene: "},
        {"scenes/build.json", R"({"scenes": ["star", 7]})", "build.json: scenes[1]: expected a scene name"},
        {"sounds/clips.json", R"({"jump": {"wave": "squre"}})", "clips.json: clip 'jump': wave: expected one of"},
        {"input/playeraction1.json", R"({"maps": [{"name": "Player", "actions": [{"name": "Move", "type": "Value"}],
           "bindings": [{"path": "Keyboard/space", "action": "Move"}]}]})",
         "playeraction1.json: map \"Player\", binding 1 (\"Keyboard/space\"): malformed control path"},
    };
    for (const Case& c : cases) {
        const std::string assets = assetsWith(c.file, c.text);
        // Standard error is kept because the messages are searched for in the output. The frame
        // limit ends the run even if the bad file is accepted.
        Outcome r = rollstomp("--headless --store :memory: --frames 5 --assets " + assets + " --scene star", true);
        EXPECT_EQ(r.code, 3) << c.file << "\n" << r.out;
        EXPECT_NE(r.out.find(assets + "/" + c.file), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
        // remove_all deletes symbolic links without following them, so the real assets stay.
        std::filesystem::remove_all(assets);
    }
    const std::string replay = testing::TempDir() + "/cli-never-ends.replay";
    // 1e300 is a valid number, so the range check has to refuse it; the good first line shows that
    // the message counts lines.
    std::ofstream(replay) << "0.5 down jump\n1e300 up jump\n";
    Outcome r = rollstomp("--headless --store :memory: --scene star --replay " + replay, true);
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.out.find(replay + ": line 2: time 1e300 is not from 0 to 86400 seconds"), std::string::npos) << r.out;
}

// A disk that takes no more writes, played by limiting the size of the files the game may
// write (as a full disk does to SQLite): said once, the game plays on, exit 5.
TEST(CommandLine, AFullDiskWhilePlayingIsSaidOnceAndEndsWithExit5) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("cli-full-disk-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string log = (dir / "out.txt").string();
    const std::string replay = std::string(RS_SOURCE_DIR) + "/assets/replays/ilevel1-clear.replay";
    // A child process of its own confines the file size limit and the ignored signal to the game,
    // leaving the test process as it was.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The write-ahead log may grow to 32 KB: the first few saves fit, later ones do not.
        std::signal(SIGXFSZ, SIG_IGN);
        // By default SIGXFSZ would end the process at the first write past the limit. Ignored, it
        // makes that write fail with an error instead, and both the ignoring and the limit carry
        // over through execl.
        const rlimit limit{32768, 32768};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The limit applies to this log as well, so the game's output has to stay under 32768
        // bytes to be read back whole.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execl(RS_EXECUTABLE, RS_EXECUTABLE, "--headless", "--store", (dir / "progress.db").c_str(), "--scene", "ilevel1",
              "--replay", replay.c_str(), "--print-store", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffered output copied
        // from the test process, and 127 cannot be mistaken for the expected 5.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::ifstream in(log);
    const std::string out((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 5) << out;
    size_t said = 0;
    for (size_t at = out.find("progress not saved"); at != std::string::npos; at = out.find("progress not saved", at + 1)) ++said;
    EXPECT_EQ(said, 1u) << "once, not once a frame:\n" << out;
    EXPECT_NE(out.find("rollstomp: progress could not be saved: could not save progress to " + (dir / "progress.db").string()),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("level1=3"), std::string::npos) << "the level was played to its end from memory:\n" << out;
    fs::remove_all(dir);
}

}  // namespace
