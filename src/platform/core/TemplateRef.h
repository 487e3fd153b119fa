#pragma once
// A blueprint of an entity tree, spawned as a copy. Scene documents name a
// template file ("@zombie") or an entity of the same scene ("#star1").

#include <memory>
#include <string>

namespace rs {

struct EntityDef;
class Prototype;

// The ready copy of a template, made at its first spawn and shared by every
// TemplateRef the loader made for that template.
struct PrototypeSlot {
    std::shared_ptr<const Prototype> ready;
};

struct TemplateRef {
    std::string name;
    std::shared_ptr<const EntityDef> def;
    std::shared_ptr<PrototypeSlot> prototype;  // null: a prototype is made for each spawn
    explicit operator bool() const { return def != nullptr; }
};

// A sound clip by name; the audio system knows what it sounds like.
struct ClipRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

}  // namespace rs
