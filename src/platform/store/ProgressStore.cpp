#include "platform/store/ProgressStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace rs {
namespace {

namespace fs = std::filesystem;

// Written into the SQLite header so a file we did not create is never taken for a store.
constexpr int32_t kApplicationId = 0x52534753;  // "RSGS"
constexpr int kFormatVersion = 1;
// Only another program poking the file can hold the write lock (our own instances are kept
// out by the lock file), so wait briefly, then report and retry at the next flush.
constexpr int kBusyTimeoutMs = 100;

// CHECKs keep every row readable as (text, int32) even if another tool writes to the file.
constexpr const char* kCreateSchema =
    "CREATE TABLE progress ("
    " key TEXT PRIMARY KEY NOT NULL CHECK (typeof(key) = 'text'),"
    " value INTEGER NOT NULL CHECK (typeof(value) = 'integer'"
    "   AND value BETWEEN -2147483648 AND 2147483647)"
    ") WITHOUT ROWID";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

Stmt prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* s = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

// The damage codes: the bytes are not a database we can trust. Anything else (busy,
// permissions, I/O) says nothing about the file, so it must never cause a move-aside.
bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

enum class Verdict { Ours, Blank, Invalid, Newer, Error };

struct Inspection {
    Verdict verdict = Verdict::Error;
    std::string reason;
};

Inspection fromError(sqlite3* db, int rc) {
    return {isDamage(rc) ? Verdict::Invalid : Verdict::Error, sqlite3_errmsg(db)};
}

int queryInt(sqlite3* db, const char* sql, int64_t* out) {
    int rc = 0;
    Stmt s = prepare(db, sql, &rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    *out = sqlite3_column_int64(s.get(), 0);
    return SQLITE_OK;
}

// The file's pages hold together; the verdict unchanged, or why they do not.
Inspection checkPages(sqlite3* db, Inspection verdict) {
    int rc = 0;
    Stmt check = prepare(db, "PRAGMA quick_check(1)", &rc);
    if (rc != SQLITE_OK) return fromError(db, rc);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fromError(db, rc);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string result = text ? text : "";
    if (result == "ok") return verdict;
    std::replace(result.begin(), result.end(), '\n', ' ');  // one message, one line
    return {Verdict::Invalid, "integrity check failed: " + result};
}

// Decides whether the open file is one of our stores and, if it is, loads every row.
// Reads only: nothing is changed until the file is known to be ours (or empty).
Inspection inspect(sqlite3* db, std::map<std::string, int32_t>* values) {
    int64_t appId = 0;
    int64_t version = 0;
    int64_t objects = 0;
    int rc = queryInt(db, "PRAGMA application_id", &appId);
    if (rc == SQLITE_OK) rc = queryInt(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) rc = queryInt(db, "SELECT count(*) FROM sqlite_master", &objects);
    if (rc != SQLITE_OK) return fromError(db, rc);

    // An empty database is adopted, but only once its pages hold together: a damaged one
    // that reads as empty failed when the store was set up in it, and the game could never
    // start again until someone deleted it (found by the fuzzer).
    if (appId == 0 && version == 0 && objects == 0) return checkPages(db, {Verdict::Blank, {}});
    if (appId != kApplicationId) {
        return {Verdict::Invalid, "an SQLite database that is not a rollstomp progress store"};
    }
    if (version > kFormatVersion) {
        return {Verdict::Newer, "format " + std::to_string(version) + ", this build reads up to " +
                                    std::to_string(kFormatVersion)};
    }
    if (version < 1) return {Verdict::Invalid, "the store was never completely created"};
    if (Inspection pages = checkPages(db, {Verdict::Ours, {}}); pages.verdict != Verdict::Ours) return pages;

    Stmt rows = prepare(db, "SELECT key, value, typeof(key), typeof(value) FROM progress", &rc);
    if (rc != SQLITE_OK) {
        // A missing table or column is a schema we cannot use, not a transient error.
        if ((rc & 0xff) == SQLITE_ERROR) {
            return {Verdict::Invalid, std::string("unusable layout: ") + sqlite3_errmsg(db)};
        }
        return fromError(db, rc);
    }
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* keyType = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2));
        const auto* valueType = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 3));
        const int64_t value = sqlite3_column_int64(rows.get(), 1);
        if (std::strcmp(keyType, "text") != 0 || std::strcmp(valueType, "integer") != 0 ||
            value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            return {Verdict::Invalid, "a row that does not hold a text key and a 32-bit value"};
        }
        const auto* key = static_cast<const char*>(sqlite3_column_blob(rows.get(), 0));
        const int bytes = sqlite3_column_bytes(rows.get(), 0);
        values->emplace(std::string(key ? key : "", static_cast<size_t>(bytes)),
                        static_cast<int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        values->clear();
        return fromError(db, rc);
    }
    return {Verdict::Ours, {}};
}

bool pathExists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A store and its lock are plain files (or not there yet): a device, a folder or a pipe
// given as --store is refused before anything is created next to it.
bool absentOrRegular(const std::string& p) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    return !fs::exists(st) || fs::is_regular_file(st);
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// SQLite keeps committed data in these next to the main file; they belong to the bad file
// and must go with it, or a stale write-ahead log would be replayed into the fresh store.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Renames a bad store (and its sidecars) to a name that is not taken yet. Never deletes.
bool moveAside(const std::string& path, std::string* aside, std::string* why) {
    const std::string base = path + ".corrupt-" + utcStamp();
    std::string target = base;
    for (int n = 1;; ++n) {
        bool taken = pathExists(target);
        for (const char* s : kSidecars) taken = taken || pathExists(target + s);
        if (!taken) break;
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        *why = "could not rename it to " + target + ": " + ec.message();
        return false;
    }
    *aside = target;
    for (const char* s : kSidecars) {
        if (!pathExists(path + s)) continue;
        fs::rename(path + s, target + s, ec);
        if (ec) {
            *why =
                "moved it to " + target + " but could not move " + path + s + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::string homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buf(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

struct ProgressStore::Impl {
    std::string path;
    Db db;
    Stmt upsert;
    Stmt clear;
    int lockFd = -1;

    std::map<std::string, int32_t> values;
    std::set<std::string> changedKeys;
    bool clearPending = false;
    std::string error;
    std::string simulatedFailure;
    uint64_t commits = 0;
    uint64_t revision = 1;
    // What a scratch stretch put aside, brought back at its end.
    struct Saved {
        std::map<std::string, int32_t> values;
        std::set<std::string> changedKeys;
        bool clearPending = false;
    };
    std::optional<Saved> saved;

    ~Impl() { close(); }

    void endScratch() {
        if (!saved) return;
        values = std::move(saved->values);
        changedKeys = std::move(saved->changedKeys);
        clearPending = saved->clearPending;
        saved.reset();
        ++revision;
    }

    bool dirty() const { return clearPending || !changedKeys.empty(); }

    void close() {
        endScratch();
        const std::string told = error;
        if (db && dirty() && !flush() && error != told) {
            // Last chance to be heard: nobody is left to ask error(). The failure the last
            // flush already returned has been reported by whoever called it.
            std::fprintf(stderr, "rollstomp: %s\n", error.c_str());
        }
        upsert.reset();
        clear.reset();
        db.reset();
        releaseLock();
        path.clear();
        values.clear();
        changedKeys.clear();
        clearPending = false;
        error.clear();
        simulatedFailure.clear();
    }

    void releaseLock() {
        if (lockFd < 0) return;
        ::flock(lockFd, LOCK_UN);
        ::close(lockFd);
        lockFd = -1;
    }

    bool exec(const char* sql) {
        return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    std::string sqliteError() const { return sqlite3_errmsg(db.get()); }

    int openDb(const std::string& file) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) return rc;
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // Closing the last connection folds the write-ahead log into the main file. Until the
        // file is known to be ours that would rewrite a file we are about to keep aside.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return rc;
    }

    // Returns an empty string on success, otherwise why it failed.
    std::string useWal(std::string* note) {
        int rc = 0;
        Stmt s = prepare(db.get(), "PRAGMA journal_mode=WAL", &rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return sqliteError();
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        // Some file systems cannot share WAL memory; the rollback journal is still crash safe.
        if (!mode || std::strcmp(mode, "wal") != 0) {
            *note = std::string(" (write-ahead log unavailable, using journal mode ") +
                    (mode ? mode : "?") + ")";
        }
        if (!exec("PRAGMA synchronous=NORMAL")) return sqliteError();
        return {};
    }

    std::string createSchema() {
        const std::string sql = std::string("BEGIN;") + kCreateSchema +
                                ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                                ";PRAGMA user_version=" + std::to_string(kFormatVersion) +
                                ";COMMIT;";
        if (exec(sql.c_str())) return {};
        std::string why = sqliteError();
        if (!sqlite3_get_autocommit(db.get())) exec("ROLLBACK");
        return why;
    }

    std::string prepareWrites() {
        int rc = 0;
        upsert = prepare(db.get(),
                         "INSERT INTO progress(key, value) VALUES(?1, ?2)"
                         " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         &rc);
        if (rc != SQLITE_OK) return sqliteError();
        clear = prepare(db.get(), "DELETE FROM progress", &rc);
        if (rc != SQLITE_OK) return sqliteError();
        return {};
    }

    OpenResult fail(const std::string& message) {
        upsert.reset();
        clear.reset();
        db.reset();
        releaseLock();
        values.clear();
        error = message;
        return {OpenStatus::Failed, message};
    }

    OpenResult openMemory() {
        path = ":memory:";
        if (openDb(path) != SQLITE_OK) {
            return fail("could not open an in-memory progress store: " + sqliteError());
        }
        if (std::string why = createSchema(); !why.empty()) {
            return fail("could not set up an in-memory progress store: " + why);
        }
        if (std::string why = prepareWrites(); !why.empty()) {
            return fail("could not set up an in-memory progress store: " + why);
        }
        return {OpenStatus::Ok, "opened an in-memory progress store (nothing is kept after exit)"};
    }

    OpenResult openFile(const std::string& file) {
        path = file;
        for (const std::string& p : {file, file + ".lock"})
            if (!absentOrRegular(p)) return fail("the progress store " + file + " cannot be kept in " + p + ": it is not a regular file");
        std::error_code ec;
        const fs::path parent = fs::path(file).parent_path();
        if (!parent.empty()) {
            fs::create_directories(parent, ec);
            if (ec) {
                return fail("could not create the folder " + parent.string() +
                            " for the progress store " + file + ": " + ec.message());
            }
        }

        const std::string lockPath = file + ".lock";
        lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lockFd < 0) {
            return fail("could not open the lock file " + lockPath + " of the progress store " +
                        file + ": " + std::strerror(errno));
        }
        if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(lockFd);
            lockFd = -1;
            if (err == EWOULDBLOCK) {
                const std::string message = "the progress store " + file +
                                            " is in use by another running rollstomp (it holds " +
                                            lockPath + "); close that one first";
                values.clear();
                error = message;
                return {OpenStatus::InUse, message};
            }
            return fail("could not lock " + lockPath + " for the progress store " + file + ": " +
                        std::strerror(err));
        }

        const bool existed = pathExists(file);
        if (openDb(file) != SQLITE_OK) {
            return fail("could not open the progress store " + file + ": " + sqliteError());
        }
        Inspection found = inspect(db.get(), &values);
        // SQLite only reads a file whose header names a write version it does not know, so
        // every save would fail. When the file itself may be written, the header is damaged:
        // the file goes aside like any bad one, and rows that were read and checked carry on
        // in the fresh store.
        bool carryOn = false;
        if ((found.verdict == Verdict::Ours || found.verdict == Verdict::Blank) &&
            sqlite3_db_readonly(db.get(), "main") == 1 && ::access(file.c_str(), W_OK) == 0) {
            carryOn = found.verdict == Verdict::Ours;
            found = {Verdict::Invalid, "its header lets SQLite read it but not write it"};
        }
        OpenStatus status = OpenStatus::Ok;
        std::string message =
            (existed ? "opened the progress store " : "created the progress store ") + file;
        switch (found.verdict) {
            case Verdict::Ours:
            case Verdict::Blank:
                break;
            case Verdict::Newer:
                return fail("the progress store " + file + " was written by a newer rollstomp (" +
                            found.reason + "); it was left untouched");
            case Verdict::Error:
                return fail("could not read the progress store " + file + ": " + found.reason);
            case Verdict::Invalid: {
                db.reset();
                if (!carryOn) values.clear();
                std::string aside;
                std::string why;
                if (!moveAside(file, &aside, &why)) {
                    return fail(file + " is not a valid progress store (" + found.reason +
                                ") and " + why);
                }
                if (openDb(file) != SQLITE_OK) {
                    return fail("moved the invalid progress store " + file + " to " + aside +
                                " but could not create a new one: " + sqliteError());
                }
                found.verdict = Verdict::Blank;
                status = OpenStatus::MovedAside;
                message = file + " was not a valid progress store (" + found.reason +
                          "); it was moved to " + aside +
                          (carryOn ? " and a new store was started with its " + std::to_string(values.size()) + " keys"
                                   : " and a new, empty store was started");
                break;
            }
        }

        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        std::string note;
        if (std::string why = useWal(&note); !why.empty()) {
            return fail("could not set up the progress store " + file + ": " + why);
        }
        if (found.verdict == Verdict::Blank) {
            if (std::string why = createSchema(); !why.empty()) {
                return fail("could not set up the progress store " + file + ": " + why);
            }
        }
        if (std::string why = prepareWrites(); !why.empty()) {
            return fail("could not set up the progress store " + file + ": " + why);
        }
        if (carryOn) {
            for (const auto& [key, value] : values) changedKeys.insert(key);
            flush();  // a failure stays pending and is retried like any other
        }
        return {status, message + note};
    }

    bool flush() {
        if (!dirty()) return true;
        if (!db) {
            error = "no progress store is open; changes are kept in memory only";
            return false;
        }
        auto failed = [this](const std::string& why) {
            if (!sqlite3_get_autocommit(db.get())) exec("ROLLBACK");
            error = "could not save progress to " + path + ": " + why;
            return false;
        };
        if (!simulatedFailure.empty()) return failed(simulatedFailure);
        if (!exec("BEGIN IMMEDIATE")) return failed(sqliteError());
        if (clearPending) {
            const int rc = sqlite3_step(clear.get());
            sqlite3_reset(clear.get());
            if (rc != SQLITE_DONE) return failed(sqliteError());
        }
        for (const std::string& key : changedKeys) {
            sqlite3_stmt* s = upsert.get();
            sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_int(s, 2, values.at(key));
            const int rc = sqlite3_step(s);
            const std::string why = rc == SQLITE_DONE ? std::string() : sqliteError();
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            if (rc != SQLITE_DONE) return failed(why);
        }
        if (!exec("COMMIT")) return failed(sqliteError());
        ++commits;
        changedKeys.clear();
        clearPending = false;
        error.clear();
        return true;
    }
};

ProgressStore::ProgressStore() : impl_(std::make_unique<Impl>()) {}

ProgressStore::~ProgressStore() = default;

ProgressStore::OpenResult ProgressStore::open(const std::string& path) {
    impl_->close();
    ++impl_->revision;  // whatever it held is gone, and another file's values come
    if (path.empty()) return impl_->fail("no progress store path was given");
    if (path == ":memory:") return impl_->openMemory();
    return impl_->openFile(path);
}

std::string ProgressStore::defaultPath() {
    // Relative XDG_DATA_HOME values are to be ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return (fs::path(xdg) / "rollstomp" / "progress.db").string();
    }
    const std::string home = homeDir();
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "rollstomp" / "progress.db").string();
}

int32_t ProgressStore::get(const std::string& key) const {
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? 0 : it->second;
}

void ProgressStore::set(const std::string& key, int32_t value) {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) {
        if (value == 0) return;  // an absent key already reads 0
        impl_->values.emplace(key, value);
    } else {
        if (it->second == value) return;
        it->second = value;
    }
    if (!impl_->saved) impl_->changedKeys.insert(key);
    ++impl_->revision;
}

void ProgressStore::deleteAll() {
    // Nothing held means nothing on disk either once pending changes land.
    if (impl_->values.empty()) return;
    impl_->values.clear();
    if (!impl_->saved) {
        impl_->changedKeys.clear();
        impl_->clearPending = true;
    }
    ++impl_->revision;
}

void ProgressStore::beginScratch(const std::vector<std::string>& kept) {
    if (impl_->saved) return;  // already playing on a copy: it stays the one to throw away
    std::map<std::string, int32_t> copy;
    for (const std::string& key : kept)
        if (auto it = impl_->values.find(key); it != impl_->values.end()) copy.insert(*it);
    impl_->saved = Impl::Saved{std::move(impl_->values), std::move(impl_->changedKeys), impl_->clearPending};
    impl_->values = std::move(copy);
    impl_->changedKeys.clear();
    impl_->clearPending = false;
    ++impl_->revision;
}

void ProgressStore::endScratch() { impl_->endScratch(); }

bool ProgressStore::inScratch() const { return impl_->saved.has_value(); }

bool ProgressStore::dirty() const { return impl_->dirty(); }

bool ProgressStore::flush() { return impl_->flush(); }

const std::string& ProgressStore::error() const { return impl_->error; }

std::vector<std::pair<std::string, int32_t>> ProgressStore::all() const {
    return {impl_->values.begin(), impl_->values.end()};
}

uint64_t ProgressStore::commits() const { return impl_->commits; }

uint64_t ProgressStore::revision() const { return impl_->revision; }

void ProgressStore::simulateWriteFailure(const std::string& reason) { impl_->simulatedFailure = reason; }

}  // namespace rs
