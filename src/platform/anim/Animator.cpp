#include "platform/anim/Animator.h"

#include <cstdio>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace rs {

void Animator::reflect(Reflect& r) { r("enabled", enabled); }

// Every change is traced so tests and replays can see what a player would see.
void Animator::setInteger(const std::string& name, int value) {
    ints_[name] = value;
    game().trace().event("anim", "#" + entity().id() + " " + name + "=" + std::to_string(value));
}

void Animator::setFloat(const std::string& name, float value) {
    floats_[name] = value;
    char v[32];
    std::snprintf(v, sizeof v, "%g", value);
    game().trace().event("anim", "#" + entity().id() + " " + name + "=" + v);
}

void Animator::setTrigger(const std::string& name) {
    triggers_[name] = true;
    game().trace().event("anim", "#" + entity().id() + " " + name + "!");
}

void Animator::resetTrigger(const std::string& name) { triggers_[name] = false; }

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::triggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

}  // namespace rs
