// Arbitrary bytes as the progress store file: it is opened (and then works), or moved aside
// with its bytes kept, or refused and left untouched. Never lost, never a crash.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Fuzz.h"
#include "platform/store/ProgressStore.h"

namespace fs = std::filesystem;

namespace {

// One folder per process (parallel jobs each have their own), in memory where there is one.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("rollstomp-fuzz-store-" + std::to_string(::getpid()));
        fs::remove_all(d, ec);
        fs::create_directories(d);
        std::atexit([] { std::error_code e; fs::remove_all(folder(), e); });
        return d;
    }();
    return dir;
}

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = rs::fuzz::text(data, size);
    const fs::path path = folder() / "progress.db";
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove(entry.path());
    std::ofstream(path, std::ios::binary) << bytes;

    bool reopen = false;  // a store opened as it was must give back what was written to it
    {
        rs::ProgressStore store;
        const rs::ProgressStore::OpenResult opened = store.open(path.string());
        rs::fuzz::require(!opened.message.empty(), "opening a store always says what happened");
        switch (opened.status) {
            case rs::ProgressStore::OpenStatus::Ok:
            case rs::ProgressStore::OpenStatus::MovedAside: {
                for (const auto& [key, value] : store.all()) rs::fuzz::require(store.get(key) == value, "keys read back");
                store.set("fuzz", 7);
                rs::fuzz::require(store.flush(), "a store that opened can be written");
                reopen = opened.status == rs::ProgressStore::OpenStatus::Ok;
                break;
            }
            case rs::ProgressStore::OpenStatus::Failed:
                rs::fuzz::require(contents(path) == bytes, "a store that is refused is left as it was");
                break;
            case rs::ProgressStore::OpenStatus::InUse: rs::fuzz::require(false, "no other instance holds the store");
        }
        if (opened.status == rs::ProgressStore::OpenStatus::MovedAside) {
            bool kept = false;
            for (const auto& entry : fs::directory_iterator(folder()))
                if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0 &&
                    entry.path().string().find("-wal") == std::string::npos &&
                    entry.path().string().find("-shm") == std::string::npos)
                    kept = kept || contents(entry.path()) == bytes;
            rs::fuzz::require(kept, "a store moved aside keeps its bytes");
        }
    }

    // What was written is there when the game comes back. (A store moved aside was replaced by
    // a fresh one of the game's own, which has nothing of the input left to try.)
    if (reopen) {
        rs::ProgressStore again;
        rs::fuzz::require(again.open(path.string()).status == rs::ProgressStore::OpenStatus::Ok,
                          "a store the game wrote opens again");
        rs::fuzz::require(again.get("fuzz") == 7, "a write survives");
    }
    return 0;
}
