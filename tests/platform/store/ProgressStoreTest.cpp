/*
 * Runs ProgressStore against real files and checks that values come back unchanged, that changes
 * are batched into commits, and that damaged or foreign files are set aside whole. Tests typically
 * open a store on a path inside a folder of their own, change values, let flush() or the
 * destructor write them, and then open a second store to see what reached the file. Stores sit in
 * inner blocks because a store holds a lock on its path until it is destroyed. Plain SQLite
 * connections and raw byte edits prepare states that the store would not produce itself. The last
 * test kills a forked writer to show that a batch is saved whole or not at all.
 */
#include "platform/store/ProgressStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace rs {
namespace {

namespace fs = std::filesystem;
using Status = ProgressStore::OpenStatus;

// The header marker our stores carry; tests use it to build files that look like ours.
constexpr int kOurApplicationId = 0x52534753;

// Reads bytes as they are, without text conversion. A file that cannot be opened gives an empty
// string, so callers that depend on its content check for that.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, and the stream closes on return, so the next reader finds all the
// bytes.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with a plain SQLite connection, outside the store.
void rawExec(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // Copied before sqlite3_free releases the message; err stays null when the SQL succeeds.
    const std::string why = err ? err : "";
    sqlite3_free(err);
    // Closed before the result is asserted, so failing SQL does not leave a connection holding the
    // file. A fatal assertion leaves only this helper, which is why callers that must stop wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

// Returns a result with a text of its own, so a failed check prints both strings instead of just
// "false".
testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << text << "\" does not mention \"" << part << '"';
}

// A store holding `count` keys with long names, so the file spans many pages.
void makeBigStore(const fs::path& p, int count) {
    ProgressStore s;
    ASSERT_EQ(s.open(p.string()).status, ProgressStore::OpenStatus::Ok);
    // Values start at 1 because an unknown key already reads 0, and setting it to 0 would record
    // nothing.
    for (int i = 0; i < count; ++i) s.set("a-rather-long-key-name-" + std::to_string(i), i + 1);
    // Flushed explicitly so that a failure is reported here; the destructor then closes the store
    // and frees the path for the caller.
    ASSERT_TRUE(s.flush()) << s.error();
}

// Gives each test an empty folder and a store path in it, and removes the folder afterwards.
class ProgressStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would otherwise turn into extra
        // folder levels.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The process id keeps test programs running at the same time out of each other's folders.
        dir_ = fs::path(testing::TempDir()) / ("rs_store_" + std::to_string(getpid()) + "_" + name);
        // A process id can be used again, so leftovers of an earlier run are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "progress.db").string();
    }

    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so a failed
        // cleanup cannot fail the test.
        fs::remove_all(dir_, ec);
    }

    // Files the store renamed aside (the main file only, not its SQLite sidecars).
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        // The iteration order is unspecified, so callers must not take the first entry for the
        // oldest copy.
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // A log moved along with its database matches the same prefix, for example
            // progress.db.corrupt-X-wal, and would be counted as a second copy.
            const bool sidecar =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with("progress.db.corrupt-") && !sidecar) found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    std::string path_;
};

// ---- Values -----------------------------------------------------------------------------

TEST_F(ProgressStoreTest, FreshStoreReadsZeroEverywhereAndHasNothingToWrite) {
    ProgressStore s;
    const auto opened = s.open(path_);
    ASSERT_EQ(opened.status, Status::Ok) << opened.message;
    EXPECT_TRUE(contains(opened.message, path_));
    EXPECT_EQ(s.get("level1"), 0);
    EXPECT_EQ(s.get("totallives"), 0);
    EXPECT_EQ(s.get(""), 0);
    EXPECT_TRUE(s.all().empty());
    EXPECT_FALSE(s.dirty());
    // With nothing pending, a flush succeeds without opening a batch, hence no commit.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.commits(), 0u);
}

TEST_F(ProgressStoreTest, WritesAreVisibleAtOnceAndSurviveReopening) {
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        s.set("star", 4);
        EXPECT_EQ(s.get("star"), 4);
        EXPECT_TRUE(s.dirty());
        // Overwrites the pending 4, so the batch carries only the 5.
        s.set("star", 5);
        s.set("level1", 3);
        s.set("Level1", 1);  // keys are case-sensitive
        EXPECT_EQ(s.get("star"), 5);
        EXPECT_EQ(s.get("level1"), 3);
        ASSERT_TRUE(s.flush()) << s.error();
        EXPECT_FALSE(s.dirty());
        // All the changes since opening went out together, so several set() calls count as one
        // commit.
        EXPECT_EQ(s.commits(), 1u);
        s.set("totallives", 5);  // left for the destructor to write
    }
    ProgressStore again;
    ASSERT_EQ(again.open(path_).status, Status::Ok);
    // Compared in order: all() returns the keys sorted by their bytes, where "L" comes before "l".
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"Level1", 1}, {"level1", 3}, {"star", 5}, {"totallives", 5}};
    EXPECT_EQ(again.all(), expected);
}

TEST_F(ProgressStoreTest, KeysAndValuesRoundTripVerbatim) {
    // Covers quotes and wildcards that mean something in SQL, the empty key, text beyond ASCII,
    // and both ends of the 32-bit range. The key with a NUL is given its length, 3 + 1 + 6 = 10,
    // because a plain literal would be cut off after "nul".
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"'; DROP TABLE progress;--", 1},
        {"\" OR 1=1 --", 2},
        {"100%_match?*", 3},
        {"", 4},
        {"ключ-キー", 5},
        {std::string("nul\0inside", 10), 6},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"minus-one", -1},
    };
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        for (const auto& [key, value] : cases) s.set(key, value);
        // Stored first with a value other than 0, as a 0 on an unknown key would be ignored.
        s.set("zeroed", 7);
        ASSERT_TRUE(s.flush()) << s.error();
        s.set("zeroed", 0);  // an explicit 0 over a stored value must reach the file
        ASSERT_TRUE(s.flush()) << s.error();
    }
    ProgressStore again;
    ASSERT_EQ(again.open(path_).status, Status::Ok);
    for (const auto& [key, value] : cases) EXPECT_EQ(again.get(key), value) << "key " << key;
    EXPECT_EQ(again.get("zeroed"), 0);
    // The extra entry is "zeroed": a key set back to 0 stays listed, unlike one that was not
    // written.
    EXPECT_EQ(again.all().size(), cases.size() + 1);
    EXPECT_EQ(again.get(std::string("nul")), 0);  // the embedded NUL is part of the key
}

TEST_F(ProgressStoreTest, WritingTheHeldValueRecordsNothing) {
    ProgressStore s;
    ASSERT_EQ(s.open(path_).status, Status::Ok);
    s.set("selection", 2);
    ASSERT_TRUE(s.flush());
    ASSERT_EQ(s.commits(), 1u);

    s.set("selection", 2);
    // An unknown key reads 0, so this too counts as writing the held value.
    s.set("never-written", 0);
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.commits(), 1u);

    // Changing a key and changing it back in the same frame is still one batch.
    s.set("selection", 3);
    // The comparison is with the value held now, 3, and not with the 2 in the file, so this counts
    // as a change and a commit follows.
    s.set("selection", 2);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.commits(), 2u);
}

TEST_F(ProgressStoreTest, DeleteAllClearsAtOnceAndInTheFileAtTheNextFlush) {
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        s.set("level1", 3);
        s.set("star", 9);
        ASSERT_TRUE(s.flush());
        // Taken after the first flush, so the difference later covers only the wipe and what
        // follows it.
        const uint64_t before = s.commits();

        s.deleteAll();
        EXPECT_EQ(s.get("level1"), 0);
        EXPECT_TRUE(s.all().empty());
        EXPECT_TRUE(s.dirty());
        // Written after the wipe, so it must survive: the batch has to delete first and insert
        // afterwards.
        s.set("vimdo", 1);
        s.set("star", 9);  // held 0 since the wipe, so this is a change again
        ASSERT_TRUE(s.flush()) << s.error();
        EXPECT_EQ(s.commits(), before + 1);  // the wipe and the writes after it in one batch
    }
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        // "level1" was not written again after the wipe, so its absence shows that the deletion
        // reached the file.
        const std::vector<std::pair<std::string, int32_t>> expected = {{"star", 9}, {"vimdo", 1}};
        EXPECT_EQ(s.all(), expected);
        s.deleteAll();  // flushed by the destructor
    }
    ProgressStore s;
    ASSERT_EQ(s.open(path_).status, Status::Ok);
    EXPECT_TRUE(s.all().empty());
    s.deleteAll();  // nothing held: nothing to write
    EXPECT_FALSE(s.dirty());
}

// A scratch stretch (a demo) starts from the kept keys alone, never reaches the file, and
// gives back every value and every change still waiting to be saved.
TEST_F(ProgressStoreTest, AScratchStretchLeavesTheFileAndTheValuesAsTheyWere) {
    using Pairs = std::vector<std::pair<std::string, int32_t>>;
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        s.set("level16", 2);
        s.set("musicvolumedown", 4);
        ASSERT_TRUE(s.flush());
        s.set("selection", 1);  // pending as the scratch begins
        const uint64_t before = s.revision();

        // "fullscreen" is not held at this point, so keeping it adds no entry; only the volume
        // carries over.
        s.beginScratch({"musicvolumedown", "fullscreen"});
        EXPECT_TRUE(s.inScratch());
        EXPECT_GT(s.revision(), before) << "readers of the store must look again";
        EXPECT_EQ(s.all(), (Pairs{{"musicvolumedown", 4}}));
        s.set("level16", 3);
        s.set("level17", 1);
        // Clears even the kept key, but only in the scratch; the real value of 4 is back after
        // endScratch().
        s.deleteAll();
        s.set("star", 15);
        EXPECT_FALSE(s.dirty()) << "nothing of the scratch waits to be saved";
        const uint64_t commits = s.commits();
        // Succeeds without writing although "selection" is still pending from before; that change
        // has to wait for the end of the scratch.
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(s.commits(), commits);

        s.endScratch();
        EXPECT_FALSE(s.inScratch());
        EXPECT_EQ(s.all(), (Pairs{{"level16", 2}, {"musicvolumedown", 4}, {"selection", 1}}));
        EXPECT_TRUE(s.dirty()) << "the change made before the scratch is still to be saved";
        s.endScratch();  // a second end changes nothing
        EXPECT_EQ(s.get("level16"), 2);

        // Left open on purpose, so the destructor has to drop the 3 set next and save the real
        // values, "selection" included.
        s.beginScratch({});
        s.set("level16", 3);
    }  // closed in the middle of a scratch: the real values are saved, not the scratch's
    ProgressStore again;
    ASSERT_EQ(again.open(path_).status, Status::Ok);
    EXPECT_EQ(again.all(), (Pairs{{"level16", 2}, {"musicvolumedown", 4}, {"selection", 1}}));
}

TEST_F(ProgressStoreTest, FailedFlushKeepsChangesPendingUntilItCanWrite) {
    ProgressStore s;
    ASSERT_EQ(s.open(path_).status, Status::Ok);
    s.set("level7", 2);

    // Another program holding the write lock makes the commit fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing any data. The plain
    // connection does not go through the store's own lock on the path, so it can get in while the
    // store is open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(contains(s.error(), path_));
    EXPECT_TRUE(s.dirty());
    // A failed attempt is not counted, so the retry below brings the count to 1.
    EXPECT_EQ(s.commits(), 0u);
    EXPECT_EQ(s.get("level7"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The same pending change is written without another set(), and success clears the earlier
    // error text.
    EXPECT_TRUE(s.flush()) << s.error();
    EXPECT_TRUE(s.error().empty());
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(s.commits(), 1u);
}

TEST_F(ProgressStoreTest, AFullDiskKeepsEveryValueInMemoryUntilItCanWriteAgain) {
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        s.set("level1", 3);
        ASSERT_TRUE(s.flush());
        // The text becomes the reason given by the failing flushes and stays in force until it is
        // cleared below.
        s.simulateWriteFailure("database or disk is full");
        s.set("level2", 2);
        s.set("level1", 1);
        // A second failure must behave like the first: the changes stay pending and the message
        // does not grow.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(s.flush());
            EXPECT_EQ(s.error(), "could not save progress to " + path_ + ": database or disk is full");
            EXPECT_TRUE(s.dirty());
        }
        EXPECT_EQ(s.get("level1"), 1) << "the game reads what it wrote";
        EXPECT_EQ(s.get("level2"), 2);
        s.simulateWriteFailure("");  // space again
        EXPECT_TRUE(s.flush()) << s.error();
        EXPECT_TRUE(s.error().empty());
        EXPECT_FALSE(s.dirty());
    }
    // A new store reads from the file, so this shows that both changes were written once saving
    // worked, and not merely held in memory.
    ProgressStore s;
    ASSERT_EQ(s.open(path_).status, Status::Ok);
    EXPECT_EQ(s.get("level1"), 1);
    EXPECT_EQ(s.get("level2"), 2);
}

TEST_F(ProgressStoreTest, UnopenedStoreKeepsWritesInMemoryAndSaysSoOnFlush) {
    ProgressStore s;
    // Nothing was opened, so the value has only memory to live in; flush() must fail instead of
    // reporting a save.
    s.set("star", 1);
    EXPECT_EQ(s.get("star"), 1);
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.error().empty());
    EXPECT_TRUE(s.dirty());
}

// ---- Where the store lives ------------------------------------------------------------

TEST_F(ProgressStoreTest, OpenCreatesMissingFolders) {
    // None of the three folders exists yet, so open() has to create the whole chain.
    const std::string deep = (dir_ / "a" / "b" / "c" / "progress.db").string();
    {
        ProgressStore s;
        ASSERT_EQ(s.open(deep).status, Status::Ok);
        s.set("level1", 1);
    }
    ProgressStore s;
    ASSERT_EQ(s.open(deep).status, Status::Ok);
    EXPECT_EQ(s.get("level1"), 1);
}

TEST_F(ProgressStoreTest, MemoryStoreBehavesLikeAFileButLeavesNothingBehind) {
    // The name would be a valid relative path, so a store that treated it as one would leave files
    // in the working directory.
    const fs::path cwdBefore = fs::current_path();
    ProgressStore a;
    ProgressStore b;  // no lock: every in-memory store is its own
    ASSERT_EQ(a.open(":memory:").status, Status::Ok);
    ASSERT_EQ(b.open(":memory:").status, Status::Ok);
    a.set("star", 3);
    EXPECT_EQ(b.get("star"), 0);
    ASSERT_TRUE(a.flush()) << a.error();
    EXPECT_EQ(a.commits(), 1u);
    // The held value again: the rule that it records nothing applies in memory too, so the count
    // stays at 1.
    a.set("star", 3);
    EXPECT_TRUE(a.flush());
    EXPECT_EQ(a.commits(), 1u);
    a.deleteAll();
    ASSERT_TRUE(a.flush());
    EXPECT_TRUE(a.all().empty());
    EXPECT_FALSE(fs::exists(cwdBefore / ":memory:"));
    EXPECT_FALSE(fs::exists(cwdBefore / ":memory:.lock"));
}

TEST_F(ProgressStoreTest, UnusablePathsFailWithoutTouchingAnything) {
    fs::create_directories(dir_ / "a-folder");
    writeFile(dir_ / "a-file", "not a folder");
    // Opening a pipe for reading normally waits for a writer, so a store that simply opened the
    // path could hang here.
    ASSERT_EQ(::mkfifo((dir_ / "a-pipe").c_str(), 0600), 0);
    // Such a file may already be on the machine; it counts against the store only if it was absent
    // before.
    const bool devNullLockBefore = fs::exists("/dev/null.lock");
    const std::vector<std::string> paths = {
        (dir_ / "a-folder").string(),                // a folder where the file should be
        (dir_ / "a-file" / "progress.db").string(),  // a file where a folder should be
        "/dev/null",                                 // once made /dev/null.lock
        (dir_ / "a-pipe").string(),
        "",
    };
    for (const std::string& p : paths) {
        ProgressStore s;
        const auto opened = s.open(p);
        EXPECT_EQ(opened.status, Status::Failed) << p;
        EXPECT_FALSE(opened.message.empty());
        // An empty path gives nothing to look for in the message, and its lock name would be just
        // ".lock" in the working directory.
        if (!p.empty()) {
            EXPECT_TRUE(contains(opened.message, p));
            if (p != "/dev/null" || !devNullLockBefore) {
                EXPECT_FALSE(fs::exists(p + ".lock")) << p;
            }
        }
        // After a failed open the store acts like an unopened one: it accepts the value but cannot
        // save it.
        s.set("x", 1);
        EXPECT_FALSE(s.flush());
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "a-folder"));
    EXPECT_TRUE(fs::is_empty(dir_ / "a-folder"));
    EXPECT_EQ(readFile(dir_ / "a-file"), "not a folder");
    EXPECT_TRUE(movedAside().empty());
}

// Sets or unsets an environment variable for one scope and puts the former state back at the end,
// also when an assertion leaves the test early.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because setenv may invalidate the pointer returned by getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty means that the variable was not set, which is different from being set to an empty
    // string.
    std::optional<std::string> old_;
};

TEST(ProgressStoreDefaultPath, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A trailing slash must not be doubled. An unset, empty or relative XDG_DATA_HOME falls back
    // to .local/share under HOME.
    const std::vector<Case> cases = {
        {"/data", "/home/ann", "/data/rollstomp/progress.db"},
        {"/data/", "/home/ann", "/data/rollstomp/progress.db"},
        {nullptr, "/home/ann", "/home/ann/.local/share/rollstomp/progress.db"},
        {"", "/home/ann", "/home/ann/.local/share/rollstomp/progress.db"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/rollstomp/progress.db"},
    };
    for (const Case& c : cases) {
        // Both guards end with the round, so each case starts from the real environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ProgressStore::defaultPath(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

// ---- Files that are not a store -------------------------------------------------------

struct BadFile {
    // Also used as the suffix of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string name;
    // Creates the bad file at the given path. It may use fatal assertions, which return only from
    // the function itself.
    std::function<void(const fs::path&)> make;
};

class ProgressStoreBadFileTest : public ProgressStoreTest,
                                 public testing::WithParamInterface<BadFile> {};

TEST_P(ProgressStoreBadFileTest, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    ASSERT_NO_FATAL_FAILURE(GetParam().make(path_));
    // Taken before the store sees the file, so the copy set aside can be compared byte for byte.
    const std::string original = readFile(path_);
    ASSERT_FALSE(original.empty());

    {
        ProgressStore s;
        const auto opened = s.open(path_);
        ASSERT_EQ(opened.status, Status::MovedAside) << opened.message;
        const auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(contains(opened.message, path_));
        EXPECT_TRUE(contains(opened.message, aside[0].string()));
        // Compared as a bool because EXPECT_EQ would print both binary contents on a failure.
        EXPECT_TRUE(readFile(aside[0]) == original);
        EXPECT_TRUE(s.all().empty());
        // Left for the destructor to save, which shows that the fresh store at the old path can be
        // written.
        s.set("level1", 2);
    }
    ProgressStore s;
    const auto opened = s.open(path_);
    // The second start must find an ordinary store; a damaged replacement would be moved aside
    // again and raise the count below to 2.
    ASSERT_EQ(opened.status, Status::Ok) << opened.message;
    EXPECT_EQ(s.get("level1"), 2);
    EXPECT_EQ(movedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressStoreBadFileTest,
    testing::Values(
        BadFile{"GarbageBytes",
                [](const fs::path& p) {
                    std::string bytes = "this is no database\n";
                    // Since 37 is odd, the sequence runs through all 256 byte values before
                    // repeating; i = 7, for example, gives 259 % 256 = 3. With the 20 bytes of
                    // text the file has 5020 bytes.
                    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(i * 37 % 256));
                    writeFile(p, bytes);
                }},
        BadFile{"ForeignDatabase",
                [](const fs::path& p) {
                    // A sound SQLite file that lacks the store's marker belongs to someone else,
                    // so it must not be adopted.
                    ASSERT_NO_FATAL_FAILURE(rawExec(p, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('hi');"));
                }},
        BadFile{"ForeignTableNamedProgress",
                [](const fs::path& p) {
                    // The table name and columns look right, but without the marker in the header
                    // that is not enough.
                    ASSERT_NO_FATAL_FAILURE(rawExec(p,
                            "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER);"
                            "INSERT INTO progress VALUES('level1', 3);"));
                }},
        BadFile{"OurMarkerWithoutTable",
                [](const fs::path& p) {
                    // The reverse case: marker and version fit, but the progress table is missing.
                    ASSERT_NO_FATAL_FAILURE(rawExec(p, "PRAGMA application_id=" + std::to_string(kOurApplicationId) +
                                   "; PRAGMA user_version=1; CREATE TABLE other(x);"));
                }},
        BadFile{"RowOutOfRange",
                [](const fs::path& p) {
                    ASSERT_NO_FATAL_FAILURE(makeBigStore(p, 1));
                    ASSERT_NO_FATAL_FAILURE(rawExec(p,
                            "PRAGMA ignore_check_constraints=ON;"
                            "INSERT INTO progress VALUES('big', 5000000000);"));
                }},
        BadFile{"TruncatedStore",
                [](const fs::path& p) {
                    ASSERT_NO_FATAL_FAILURE(makeBigStore(p, 2000));
                    // The header at the front survives, so the file still looks like a store, but
                    // it refers to pages beyond the new end.
                    fs::resize_file(p, fs::file_size(p) / 2);
                }},
        BadFile{"DamagedEmptyDatabase",
                [](const fs::path& p) {
                    // It reads as empty, so it was adopted, and setting the store up in it
                    // failed on every start (found by the fuzzer).
                    rawExec(p, "PRAGMA page_size=4096; VACUUM;");
                    std::string bytes = readFile(p);
                    // An empty database is a single page of the size chosen above, so the fixed
                    // offsets below fall on page 1.
                    ASSERT_EQ(bytes.size(), 4096u);
                    // The page header of page 1 starts after the 100-byte file header, and its
                    // big-endian field at offset 5 tells where the cell content begins. Bytes 105
                    // and 106 now read 0 * 256 + 2 = 2.
                    bytes[105] = 0;  // page 1's cells would start inside its own header
                    bytes[106] = 2;
                    writeFile(p, bytes);
                }},
        BadFile{"DamagedPage",
                [](const fs::path& p) {
                    ASSERT_NO_FATAL_FAILURE(makeBigStore(p, 2000));
                    std::string bytes = readFile(p);
                    // Makes sure that page 3 is there in full and is not the end of the file.
                    ASSERT_GT(bytes.size(), 3u * 4096u);
                    // Page 3 is a b-tree page of the table; its header and cells go.
                    for (size_t i = 2 * 4096 + 16; i < 3 * 4096; ++i) {
                        // Offsets 8208 to 12287 are overwritten in place, so the file keeps its
                        // length and only the content is wrong.
                        bytes[i] = static_cast<char>(0xA5);
                    }
                    writeFile(p, bytes);
                }}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(ProgressStoreTest, AHeaderThatOnlyLetsSqliteReadIsMovedAsideAndItsKeysCarryOn) {
    // Byte 18 is the file's write version: SQLite opens a file with one it does not know
    // read-only, so it opened as a store and every save failed (found by the fuzzer).
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        s.set("level1", 3);
        s.set("totallives", 5);
    }
    // Read after the block has closed the store, so both keys are in the main file.
    std::string bytes = readFile(path_);
    // Only this byte changes and the table stays readable, which is why the keys can be carried
    // over here while other bad files start empty.
    bytes[18] = 0x42;
    writeFile(path_, bytes);
    {
        ProgressStore s;
        const auto opened = s.open(path_);
        ASSERT_EQ(opened.status, Status::MovedAside) << opened.message;
        // The two are "level1" and "totallives".
        EXPECT_TRUE(contains(opened.message, "with its 2 keys"));
        ASSERT_EQ(movedAside().size(), 1u);
        EXPECT_TRUE(readFile(movedAside()[0]) == bytes);
        EXPECT_EQ(s.get("level1"), 3);
        s.set("level2", 1);
        // The replacement must be writable, which the file with the changed header was not.
        EXPECT_TRUE(s.flush()) << s.error();
    }
    ProgressStore s;
    ASSERT_EQ(s.open(path_).status, Status::Ok);
    // The two carried keys and the new one, in key order.
    EXPECT_EQ(s.all(), (std::vector<std::pair<std::string, int32_t>>{{"level1", 3}, {"level2", 1}, {"totallives", 5}}));
}

TEST_F(ProgressStoreTest, MovingAsideTwiceNeverOverwritesTheFirstCopy) {
    // Not a SQLite file, and a single repeated letter makes the two copies easy to tell apart.
    writeFile(path_, std::string(600, 'A'));
    {
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::MovedAside);
    }
    writeFile(path_, std::string(600, 'B'));  // most likely within the same second
    {
        ProgressStore s;
        // A copy named by the second alone could land on the first one, so the store has to pick a
        // name that is still free.
        ASSERT_EQ(s.open(path_).status, Status::MovedAside);
    }
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 2u);
    // The listing order is not fixed, so the copies are checked for being different and not for
    // which comes first.
    EXPECT_NE(readFile(aside[0]), readFile(aside[1]));
    for (const auto& p : aside) {
        const std::string bytes = readFile(p);
        EXPECT_TRUE(bytes == std::string(600, 'A') || bytes == std::string(600, 'B')) << p;
    }
}

TEST_F(ProgressStoreTest, WriteAheadLogOfABadFileGoesWithItAndNotIntoTheFreshStore) {
    // A real store whose committed rows still sit in its write-ahead log.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Automatic checkpoints are switched off, so the committed row stays in the log instead of
    // moving into the main file.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER);"
                           "INSERT INTO progress VALUES('level1', 3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Read while the connection is open, because closing the last one normally folds the log into
    // the database and deletes it.
    const std::string wal = readFile(path_ + "-wal");
    sqlite3_close(db);
    ASSERT_FALSE(wal.empty());
    writeFile(path_, "garbage where the main file was");
    // Puts the log back beside the unreadable main file, as if only that one had been damaged.
    writeFile(path_ + "-wal", wal);

    ProgressStore s;
    ASSERT_EQ(s.open(path_).status, Status::MovedAside);
    // A log left behind under the old name could be taken by SQLite for the fresh store's own; the
    // row "level1" must not turn up here.
    EXPECT_TRUE(s.all().empty());
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == "garbage where the main file was");
    // The log takes its name from the moved file, so the two still belong together for SQLite.
    EXPECT_TRUE(readFile(aside[0].string() + "-wal") == wal);
}

TEST_F(ProgressStoreTest, EmptyFilesAreAdoptedAsNewStores) {
    // Either form holds no data to lose, so the store may set itself up in the file instead of
    // moving it aside.
    for (const bool sqliteEmpty : {false, true}) {
        SCOPED_TRACE(sqliteEmpty ? "empty SQLite database" : "zero-length file");
        // Clears the store left by the round before; removing a file that is not there is no
        // error.
        fs::remove(path_);
        if (sqliteEmpty) {
            // VACUUM makes SQLite write its header page even though there is no table, so the file
            // is valid but empty.
            ASSERT_NO_FATAL_FAILURE(rawExec(path_, "PRAGMA page_size=4096; VACUUM;"));
        } else {
            writeFile(path_, "");
        }
        {
            ProgressStore s;
            const auto opened = s.open(path_);
            ASSERT_EQ(opened.status, Status::Ok) << opened.message;
            s.set("star", 1);
        }
        ProgressStore s;
        ASSERT_EQ(s.open(path_).status, Status::Ok);
        EXPECT_EQ(s.get("star"), 1);
    }
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(ProgressStoreTest, StoreFromANewerVersionIsLeftUntouched) {
    ASSERT_NO_FATAL_FAILURE(makeBigStore(path_, 3));
    // Changes only the version number; marker and table still fit, so nothing but the version can
    // cause the refusal.
    ASSERT_NO_FATAL_FAILURE(rawExec(path_, "PRAGMA user_version=99;"));
    const std::string before = readFile(path_);
    ProgressStore s;
    const auto opened = s.open(path_);
    EXPECT_EQ(opened.status, Status::Failed);
    EXPECT_TRUE(contains(opened.message, path_));
    // Unlike a damaged file, this one is neither moved nor rewritten, so a program that knows the
    // version can still use it.
    EXPECT_TRUE(readFile(path_) == before);
    EXPECT_TRUE(movedAside().empty());
}

// ---- One running instance per store ---------------------------------------------------

TEST_F(ProgressStoreTest, SecondInstanceIsRefusedWhileTheFirstIsOpen) {
    // Held by pointer so that the test can close it midway with reset().
    auto first = std::make_unique<ProgressStore>();
    ASSERT_EQ(first->open(path_).status, Status::Ok);
    first->set("level1", 3);
    ASSERT_TRUE(first->flush());

    {
        ProgressStore second;
        const auto opened = second.open(path_);
        EXPECT_EQ(opened.status, Status::InUse);
        EXPECT_TRUE(contains(opened.message, path_));
        EXPECT_EQ(second.get("level1"), 0);  // nothing was read either
        second.set("level1", 1);
        EXPECT_FALSE(second.flush());
    }
    // The refused store is destroyed by now, and that must not have released the first one's hold
    // or disturbed its file.
    first->set("level2", 1);
    ASSERT_TRUE(first->flush()) << first->error();
    EXPECT_EQ(first->get("level1"), 3);
    // Closing the first store gives up the lock, so the third can open the path and read both
    // values.
    first.reset();

    ProgressStore third;
    ASSERT_EQ(third.open(path_).status, Status::Ok);
    EXPECT_EQ(third.get("level1"), 3);
    EXPECT_EQ(third.get("level2"), 1);
}

// ---- Crash safety ---------------------------------------------------------------------

bool readInt(int fd, int32_t* out) {
    char* p = reinterpret_cast<char*>(out);
    size_t got = 0;
    while (got < sizeof *out) {
        const ssize_t n = read(fd, p + got, sizeof *out - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// The child writes batches k0..k19 = i, one flush each, and reports every committed i.
[[noreturn]] void writeBatchesForever(const std::string& path, int reportFd, int keys) {
    ProgressStore s;
    // The forked child leaves through _exit, so it does not run the parent's exit handlers or go
    // on with the remaining tests. The codes 3, 4 and 5 tell the parent which step failed.
    if (s.open(path).status != ProgressStore::OpenStatus::Ok) _exit(3);
    // Carries on from the value in the file, so numbers keep rising across rounds: after a kill at
    // 57 the next writer starts with 58. An empty store reads 0 and starts with 1.
    for (int32_t i = s.get("k0") + 1;; ++i) {
        for (int k = 0; k < keys; ++k) s.set("k" + std::to_string(k), i);
        if (!s.flush()) _exit(4);
        // Sent only after the flush has succeeded, so a number in the pipe stands for a finished
        // commit.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

TEST_F(ProgressStoreTest, KilledWriterLosesAtMostTheBatchInFlight) {
    constexpr int kKeys = 20;
    // Each round kills a fresh writer on the same file at a different moment.
    const int killAfterReports[] = {1, 40, 150, 333};
    // Microseconds to wait after the last awaited report, so that the kill falls on different
    // points of a batch.
    const useconds_t extraDelayUs[] = {0, 150, 700, 1300};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent has no store open at this point, so the child does not inherit a lock.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writeBatchesForever(path_, fds[1], kKeys);
        }
        // The parent's copy of the write end must be closed, or reading after the child's death
        // would wait forever instead of meeting the end of the pipe.
        close(fds[1]);

        int32_t reported = 0;
        int reports = 0;
        while (reports < killAfterReports[round] && readInt(fds[0], &reported)) ++reports;
        // At least one report has come in, so the writer is known to hold the store by now.
        if (round == 0) {
            ProgressStore other;  // another process holds the store now
            const auto opened = other.open(path_);
            EXPECT_EQ(opened.status, Status::InUse) << opened.message;
        }
        usleep(extraDelayUs[round]);
        // SIGKILL cannot be caught, so no destructor runs and no final flush tidies up.
        kill(pid, SIGKILL);
        int wstatus = 0;
        // Once the child has been collected, its files are closed and its locks gone, so the open
        // below cannot meet them.
        ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL)
            << "writer ended on its own, exit code " << WEXITSTATUS(wstatus);
        // Reads the reports still in the pipe. With 40 awaited, the writer may have gone on to 57,
        // and 57 is then the number to compare with.
        for (int32_t later = 0; readInt(fds[0], &later);) reported = later;
        close(fds[0]);
        ASSERT_GE(reports, killAfterReports[round]);

        // The lock died with the writer; the file holds one whole committed batch.
        ProgressStore after;
        const auto opened = after.open(path_);
        ASSERT_EQ(opened.status, Status::Ok) << opened.message;
        const int32_t value = after.get("k0");
        // The kill can fall between a commit and its report: with 57 as the last report, the file
        // may already hold 58, but not 59.
        EXPECT_TRUE(value == reported || value == reported + 1)
            << "file holds " << value << ", last reported commit " << reported;
        // Each batch gives all the keys the same number, so two different values would mean that a
        // batch was saved in part.
        for (int k = 0; k < kKeys; ++k) EXPECT_EQ(after.get("k" + std::to_string(k)), value) << k;
        // Later rounds overwrite the same 20 keys, so the count must not grow.
        EXPECT_EQ(after.all().size(), static_cast<size_t>(kKeys));
    }
}

}  // namespace
}  // namespace rs
