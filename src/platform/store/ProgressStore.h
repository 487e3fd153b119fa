#pragma once
// The persistent integer key-value store that carries progress between scenes
// and app runs. Reads come from an in-memory view; writes are batched and
// flushed to SQLite in one transaction at the end of a frame.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rs {

class ProgressStore {
public:
    enum class OpenStatus {
        Ok,          // opened (or created) the file
        MovedAside,  // the file was not a valid store; it was renamed and a fresh one started
                     // (with its keys when they were read whole, as from a damaged header)
        InUse,       // another running instance holds this store; nothing was opened
        Failed,      // the file could not be opened or created at all (or is not a regular file)
    };

    struct OpenResult {
        OpenStatus status = OpenStatus::Failed;
        std::string message;    // human-readable; names the path (and where a bad file was moved)
    };

    ProgressStore();
    ~ProgressStore();  // flushes
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // ":memory:" opens a store that lives only as long as this object.
    OpenResult open(const std::string& path);
    static std::string defaultPath();  // $XDG_DATA_HOME/rollstomp/progress.db, else ~/.local/share/...

    int32_t get(const std::string& key) const;       // never written -> 0
    void set(const std::string& key, int32_t value);  // same value as held -> no change recorded
    void deleteAll();

    bool dirty() const;
    // Writes every pending change in one transaction. Returns false (and keeps
    // the changes pending) when the write failed; error() says why.
    bool flush();
    const std::string& error() const;

    // A stretch of play that must leave no trace (a demo): from beginScratch on, reads and
    // writes go to a copy holding only the `kept` keys of what is held now, and nothing is
    // written to the file; endScratch brings back every value as it was, with the changes
    // still waiting to be saved. Closing the store ends a scratch first.
    void beginScratch(const std::vector<std::string>& kept);
    void endScratch();
    bool inScratch() const;

    // Every key with its value, sorted by key (for --print-store).
    std::vector<std::pair<std::string, int32_t>> all() const;

    // Moves whenever a value held changes (a write of another value, a delete-all, an open),
    // so a reader of several keys can tell that none of them changed.
    uint64_t revision() const;

    // Number of SQLite transactions committed so far (lets tests prove a no-op write does no I/O).
    uint64_t commits() const;

    // Makes every flush fail with `reason` as a full disk would, until called with "" (the
    // seam tests use to play a failing disk; the file is not touched meanwhile).
    void simulateWriteFailure(const std::string& reason);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs
