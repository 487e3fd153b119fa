#pragma once
// Small behaviours that tests attach to entities to watch the runtime.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/data/Registry.h"

namespace rs::test {

// Writes every hook it receives into a shared journal as "id:hook".
class HookProbe : public Behaviour {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string name;
    void reflect(Reflect& r) override { r("name", name); }
    void note(const char* hook) { journal().push_back((name.empty() ? entity().id() : name) + ":" + hook); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("step"); }
    void onFrame() override { note("frame"); }
    void onDestroyed() override { note("destroyed"); }
};

// The hooks one entity's (or name's) probe received, in order, without the "id:" prefix.
inline std::vector<std::string> hooksOf(const std::string& id) {
    std::vector<std::string> out;
    for (const std::string& line : HookProbe::journal())
        if (line.rfind(id + ":", 0) == 0) out.push_back(line.substr(id.size() + 1));
    return out;
}

// Runs a timed sequence that counts its resumptions.
class WaitProbe : public Behaviour {
public:
    float seconds = 0.5f;
    int32_t repeats = 1;
    bool destroySelf = false;
    int resumed = 0;
    double resumedAt = -1;
    void reflect(Reflect& r) override {
        r("seconds", seconds)("repeats", repeats)("destroySelf", destroySelf);
        r.op("begin", &WaitProbe::begin);
    }
    void begin() { last = run(Waiting()); }
    Running last;  // the handle of the newest sequence begun
    Sequence Waiting() {
        for (int i = 0; i < repeats; ++i) {
            co_await wait(seconds);
            ++resumed;
            resumedAt = game().time().time;
            if (destroySelf) destroyEntity(&entity());
        }
    }
};

// Stops sequences from inside a sequence: its own, another's, or all of its behaviour's.
class StopProbe : public Behaviour {
public:
    Running victim, self;
    int victimSteps = 0, selfSteps = 0;
    Sequence Victim() {
        for (;;) {
            co_await wait(0.1);
            ++victimSteps;
        }
    }
    // Stops the victim at its first wake, itself at its second, and keeps counting
    // afterwards only if the stop did not hold.
    Sequence Stopper(bool all) {
        co_await wait(0.15);
        ++selfSteps;
        if (all) stopSequences(); else victim.stop();
        co_await wait(0.1);
        ++selfSteps;
        self.stop();
        co_await wait(0.1);
        ++selfSteps;
    }
    void begin(bool all) {
        victim = run(Victim());
        self = run(Stopper(all));
    }
    void beginVictim() { victim = run(Victim()); }
    void stopMine() { stopSequences(); }
};

inline void registerProbes(Registry& r) {
    r.add<StopProbe>("StopProbe", false);
    r.add<HookProbe>("HookProbe", false);
    r.add<WaitProbe>("WaitProbe", false);
}

}  // namespace rs::test
