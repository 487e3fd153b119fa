#pragma once
// A runtime service the loop drives: physics, input, audio, camera, UI...
// The loop calls every system in the order they were added.

#include <string>

namespace rs {

class Game;

class System {
public:
    virtual ~System() = default;
    virtual void beginFrame(Game&) {}                // devices polled, before any physics step
    virtual void beforePhysicsStep(Game&, float) {}  // after behaviours' physics hooks
    virtual void physicsStep(Game&, float) {}        // world step and contact delivery
    virtual void lateUpdate(Game&) {}                // after frame hooks and sequences
    virtual void endFrame(Game&) {}                  // after destruction and scene changes
    // A scene is about to be built in place of the current one; a system may send the load
    // elsewhere by changing `target` (a demo sends whatever follows its level to the menu).
    virtual void redirectLoad(Game&, std::string& target) {}
    virtual void sceneUnloading(Game&) {}
    virtual void sceneLoaded(Game&) {}
    // A requested scene could not be built; the scene that asked stays. `error` says why.
    virtual void sceneLoadFailed(Game&, const std::string& scene, const std::string& error) {}
    virtual void suspending(Game&) {}                // the window went into the background
};

}  // namespace rs
