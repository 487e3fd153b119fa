#pragma once
// The runtime: owns the scene, the clocks, the sequences and the systems, and
// runs the frame loop. One game thread; see docs/ARCHITECTURE.md for the order.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/Settings.h"
#include "platform/core/System.h"
#include "platform/core/TemplateRef.h"
#include "platform/input/Devices.h"

namespace rs {

class Backend;
class Behaviour;
class Content;
class ProgressStore;
class Registry;

struct GameConfig {
    std::string assetsDir = "assets";
    uint32_t seed = 1;
};

class Game {
public:
    Game(Backend& backend, ProgressStore& store, const Registry& registry, GameConfig config = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Backend& backend() const { return backend_; }
    ProgressStore& store() const { return store_; }
    const Registry& registry() const { return registry_; }
    Content& content() const { return *content_; }
    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    Scheduler& scheduler() { return scheduler_; }
    Settings& settings() { return settings_; }
    // Every control's state: backends, replays and on-screen buttons write it.
    Devices& devices() { return devices_; }
    const std::string& assetsDir() const { return config_.assetsDir; }

    // Systems, driven in the order they were added.
    template <class T>
    T& addSystem(std::unique_ptr<T> sys) {
        T& ref = *sys;
        systemsByType_.emplace_back(typeid(T).name(), sys.get());
        systems_.push_back(std::move(sys));
        return ref;
    }
    // A dozen systems, looked up by components on every activation: a scan of type
    // names by address (one program, one name per type) beats hashing the name.
    template <class T>
    T* system() const {
        const char* name = typeid(T).name();
        for (const auto& [n, s] : systemsByType_)
            if (n == name) return static_cast<T*>(s);
        return nullptr;
    }

    // Scenes. A name means assets/scenes/NAME.json. Only the command line's first scene
    // may be a path (anything with a '/' or ending in .json); a scene asked for by name
    // that is not a name fails to load like a missing one. Loads asked for during a frame
    // happen at its end.
    bool loadSceneNow(const std::string& nameOrPath, std::string* error = nullptr);
    void requestScene(const std::string& name);
    void requestSceneIndex(int buildIndex);
    void requestReload();
    bool sceneRequested() const { return pendingLoad_.has_value(); }

    // Entities.
    Entity& createEntity(std::string id);  // not live yet: no hooks until makeLive
    void makeLive(const std::vector<Entity*>& roots);
    void destroy(Entity* e);  // at the end of the frame, with children and sequences
    void discard(const std::vector<Entity*>& created);  // never-live entities of a failed build
    Entity* findTagged(const std::string& tag) const { return scene_.findTagged(tag); }
    std::vector<Entity*> findAllTagged(const std::string& tag) const { return scene_.findAllTagged(tag); }
    // A copy of a template, live at once, at a world position, unrotated unless told.
    Entity* spawn(const TemplateRef& t, Vec3 position, float rotation = 0, Entity* parent = nullptr);
    // A copy where the template itself stands (its document position and rotation).
    Entity* spawnAsPlaced(const TemplateRef& t, Entity* parent = nullptr);
    // A copy of a live entity tree as it is now (fields, activity, children), live at
    // once, under `parent` (null: a root) at the original's world position and rotation.
    // References inside the tree point into the copy; those leaving it keep their target.
    Entity* copy(Entity& original, Entity* parent = nullptr);
    // A named resource: the template assets/templates/NAME.json.
    TemplateRef resource(const std::string& name);

    // Loop.
    void frame(double realSeconds);
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Stops the clocks while the window is not focused (the game's own time scale is untouched);
    // the systems hear of it as it begins, and each change is traced ("suspended", "resumed").
    void setSuspended(bool s);
    bool suspended() const { return suspended_; }

    // As at the start of a run: the random numbers begin again from the game's seed and the
    // physics steps from a whole step, so input recorded from a fresh start plays the same.
    void restartAsFresh();

    // Runs pending start hooks (also called by tests that drive hooks by hand).
    void runStarts();

    // True while progress cannot be written (a full disk): the game goes on from memory.
    bool saveFailing() const { return saveFailing_; }

private:
    friend class Entity;
    friend class Behaviour;
    void entityActivityChanged(Entity& e, bool nowActive);
    void componentRemoved(Entity& e, Component& c);
    void behaviourEnabledChanged(Behaviour& b);
    void enableHooks(Behaviour& b);
    void disableHooks(Behaviour& b);
    void physicsSteps(double scaledDt);
    void endOfFrame();
    void saveProgress();
    void destroyNow(Entity& e);
    bool performLoad();  // false when the requested scene could not be built
    void collectGarbage();

    Backend& backend_;
    ProgressStore& store_;
    const Registry& registry_;
    GameConfig config_;
    Trace trace_;
    Log log_{trace_};
    Random random_;
    GameTime time_;
    Settings settings_;
    Scheduler scheduler_;
    Scene scene_;
    Devices devices_;
    std::unique_ptr<Content> content_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::pair<const char*, System*>> systemsByType_;

    std::vector<Behaviour*> behaviours_;     // every behaviour of a live entity, in creation order
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Entity*> doomed_;
    std::vector<Ref<Entity>> trimmed_;  // entities with components removed this frame
    bool garbage_ = false;
    double physicsAccumulator_ = 0;
    struct LoadRequest {
        std::string target;  // name or path; empty with index >= 0
        int index = -1;
        bool isPath = false;
    };
    std::optional<LoadRequest> pendingLoad_;
    std::string lastLoadError_;
    bool quit_ = false;
    bool suspended_ = false;
    bool saveFailing_ = false;
};

}  // namespace rs
