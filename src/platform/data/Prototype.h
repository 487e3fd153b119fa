#pragma once
// A ready copy of an entity tree: what spawning copies.
//
// A template becomes a prototype once (built from its document like a scene,
// its fields read back, the built entities thrown away); a live entity becomes
// one when it is copied. Spawning creates the entities and components and
// sets every declared field from the prototype's values: no document is read,
// parsed or bound again. References inside the tree point at the copy's own
// entities and components; references outside it keep their target, or are
// found again by id in the scene of the spawn (a template names scene entities
// by id, and a template outlives the scene it was first spawned in).

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateRef.h"

namespace rs {

class Component;
class Entity;
class Game;
class Object;
struct TypeInfo;

// Where a reference (or a binding) of the original pointed.
struct RefTarget {
    enum class Kind : uint8_t { Empty, Inside, Outside, ById };
    Kind kind = Kind::Empty;
    int32_t entity = -1;     // Inside: index in the prototype's entities
    int32_t component = -1;  // Inside and ById: index among the entity's components; -1 the entity itself
    Ref<Object> outside;     // Outside: a live object (a copy of a live entity keeps its outside links)
    std::string id;          // ById: the entity's id in the scene
};

struct BindingValue {
    std::string text;
    std::string operation;
    RefTarget target;
};

struct EnumValue {
    int32_t value;
};

// A list field: its element count, followed by its elements' values.
struct ListValue {
    uint32_t count;
};

using FieldValue = std::variant<bool, int32_t, float, std::string, Vec2, Vec3, Color, LayerMask, TemplateRef, ClipRef,
                                RefTarget, BindingValue, EnumValue, ListValue>;

struct FieldRecord {
    const char* name;  // as the class's reflect() writes it
    FieldValue value;
};

class Prototype {
public:
    struct ComponentRecord {
        const TypeInfo* type = nullptr;
        bool behaviourEnabled = true;
        uint32_t firstField = 0, fieldCount = 0;  // a range of `fields_`
    };
    struct EntityRecord {
        std::string id;  // the copy's id is the instance id for the root, instance.id for the others
        std::string tag;
        int32_t layer = 0;
        bool active = true;
        bool persistent = false;
        Vec3 position, scale{1, 1, 1};
        float rotation = 0;
        int32_t parent = -1;  // index of the parent record, -1 for the root
        uint32_t firstComponent = 0, componentCount = 0;  // a range of `components_`, Transform excluded
    };

    // Reads an entity tree, parents before children. `readOutsideById`: a reference that
    // leaves the tree is kept as the target's id (a template's), else as its target (a
    // live copy's). A copy's entities are named after the root (root~2.child), so for a
    // live tree, whose children are named root.child, the root's name is taken off.
    enum class Source { Template, Live };
    static std::shared_ptr<const Prototype> capture(Entity& root, Source source);

    // A new copy, not live yet (no hooks), under `parent` (or a root); null with `error` set
    // when an outside reference by id cannot be found in the scene.
    Entity* instantiate(Game& game, Entity* parent, const std::string& instanceId, std::vector<Entity*>& created,
                        std::string& error) const;

    size_t entityCount() const { return entities_.size(); }

private:
    std::vector<EntityRecord> entities_;
    std::vector<ComponentRecord> components_;
    std::vector<FieldRecord> fields_;
};

}  // namespace rs
