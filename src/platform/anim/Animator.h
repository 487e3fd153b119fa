#pragma once
// An entity's animation controller: integer, float and trigger parameters set
// by name; scene-defined states (AnimState components on the same entity)
// turn parameter values into looks. Disabling it freezes the animation where
// it is; parameters set meanwhile take effect when it runs again. It runs on
// game time (paused with the game) unless `unscaledTime` is set (UI).

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rs {

class AnimState;

class Animator final : public Component {
public:
    bool enabled = true;
    bool unscaledTime = false;

    void reflect(Reflect& r) override;
    void onBuilt() override;
    void onActivated() override;
    void onDeactivated() override;

    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    int getInteger(const std::string& name) const;
    float getFloat(const std::string& name) const;
    bool triggerSet(const std::string& name) const;
    bool isEnabled() const { return enabled; }
    void setEnabled(bool e) { enabled = e; }

    // The state shown now (null before the first update or without states).
    const AnimState* currentState() const { return current_.get(); }
    const std::string& currentStateName() const;
    // Seconds spent in the current state.
    double stateTime() const { return stateTime_; }
    // Advances by `dt` seconds of the animator's clock (the animation system calls it).
    void update(float dt);

protected:
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;

private:
    struct Look {
        Color tint;
        Vec2 scale{1, 1};
        int shape = -1;  // ShapeKind index, -1 keeps
        int face = -1;
        bool operator==(const Look&) const = default;
    };
    bool holds(const AnimState& s) const;
    void enter(const AnimState& s);
    Look targetLook() const;
    void show(const Look& look);

    // Refs: a state removed from the entity drops out instead of dangling.
    std::vector<Ref<const AnimState>> states_;
    Ref<const AnimState> current_;
    bool begun_ = false;
    double stateTime_ = 0;
    Look shown_, from_;
    bool applied_ = false;
    // The entity's own looks before any state touched them.
    bool baseTaken_ = false;
    Color imageBase_, textBase_;
    Color spriteShown_, imageShown_, textShown_;  // the colours the last look wrote
    Vec2 baseSize_{1, 1};
    friend class AnimationSystem;
    int place_ = -1;  // in the animation system's list while active
};

}  // namespace rs
