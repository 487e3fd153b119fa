#include "platform/store/ProgressStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file store in its own temporary folder, removed again when the benchmark ends.
class TempStore {
public:
    explicit TempStore(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("rs_store_bench_" + std::to_string(getpid()) + "_" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const auto opened = store_->open((dir_ / "progress.db").string());
        if (opened.status != rs::ProgressStore::OpenStatus::Ok) {
            ok_ = false;
            why_ = opened.message;
        }
    }
    ~TempStore() {
        store_.reset();  // close (and release the lock) before the folder goes
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    rs::ProgressStore& store() { return *store_; }

private:
    std::unique_ptr<rs::ProgressStore> store_ = std::make_unique<rs::ProgressStore>();
    fs::path dir_;
    bool ok_ = true;
    std::string why_;
};

std::vector<std::string> levelKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i) keys.push_back("level" + std::to_string(i));
    return keys;
}

// End of a frame in which 100 keys changed: one transaction with 100 upserts.
void BM_FlushHundredChangedKeys(benchmark::State& state) {
    TempStore t("hundred");
    if (!t.ok()) return state.SkipWithError(t.why().c_str());
    const auto keys = levelKeys(100);
    int32_t value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++value;
        for (const auto& k : keys) t.store().set(k, value);
        state.ResumeTiming();
        if (!t.store().flush()) return state.SkipWithError(t.store().error().c_str());
    }
    state.counters["commits"] = static_cast<double>(t.store().commits());
}
BENCHMARK(BM_FlushHundredChangedKeys);

// End of a frame in which nothing changed (the common case): must not touch the file.
void BM_FlushNothingChanged(benchmark::State& state) {
    TempStore t("none");
    if (!t.ok()) return state.SkipWithError(t.why().c_str());
    for (const auto& k : levelKeys(100)) t.store().set(k, 1);
    t.store().flush();
    const uint64_t before = t.store().commits();
    for (auto _ : state) benchmark::DoNotOptimize(t.store().flush());
    if (t.store().commits() != before) state.SkipWithError("a flush with no changes committed");
}
BENCHMARK(BM_FlushNothingChanged);

// Gameplay reads and same-value writes run every frame from many behaviours.
void BM_GetHeldKey(benchmark::State& state) {
    TempStore t("get");
    if (!t.ok()) return state.SkipWithError(t.why().c_str());
    const auto keys = levelKeys(120);
    for (const auto& k : keys) t.store().set(k, 3);
    const std::string key = "level60";
    for (auto _ : state) benchmark::DoNotOptimize(t.store().get(key));
}
BENCHMARK(BM_GetHeldKey);

void BM_SetSameValue(benchmark::State& state) {
    TempStore t("same");
    if (!t.ok()) return state.SkipWithError(t.why().c_str());
    const std::string key = "star";
    t.store().set(key, 7);
    t.store().flush();
    for (auto _ : state) t.store().set(key, 7);
    if (t.store().dirty()) state.SkipWithError("a same-value write was recorded");
}
BENCHMARK(BM_SetSameValue);

}  // namespace

BENCHMARK_MAIN();
