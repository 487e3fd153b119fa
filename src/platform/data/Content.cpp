/*
 * Turns JSON documents into live entities and keeps what it has read: the build list, clip names,
 * templates and recent scenes. A scene's text becomes a definition, and a Builder then works in
 * three steps: build creates the entities and components, bindAll fills in plain values, and
 * resolveAll joins parent links and references, which need every entity to exist. The first error
 * ends the work and the entities made so far are discarded. A template goes through the same steps
 * once and is captured as a prototype, which its later spawns copy.
 */
#include "platform/data/Content.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <unordered_map>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/core/TextFile.h"
#include "platform/data/EntityDef.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/JsonValues.h"
#include "platform/data/Prototype.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneParser.h"

namespace rs {

using json = nlohmann::json;

bool Content::parseScene(const std::string& text, const std::string& file, SceneDef& out, std::string* error,
                         Content* includes) {
    return parseSceneDocument(text, file, out, error, includes);
}

// ---- building -------------------------------------------------------------

namespace {

// The first entity deeper than the limit once "parent" links have joined the trees (each
// document is within it on its own), or null. Walks without recursion.
const Entity* nestedTooDeep(const std::vector<Entity*>& roots) {
    // Roots count as depth 1, so a chain of exactly kMaxEntityNesting entities passes. The walk
    // relies on the trees having no cycles, which setParent guarantees by refusing them.
    std::vector<std::pair<const Entity*, int>> stack;
    for (const Entity* r : roots) stack.emplace_back(r, 1);
    while (!stack.empty()) {
        auto [e, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxEntityNesting) return e;
        for (const Transform* k : e->transform().children()) stack.emplace_back(&k->entity(), depth + 1);
    }
    return nullptr;
}

}  // namespace

// The state of one build. The order is indexDefs and reserveFor, then build, bindAll and
// resolveAll, each step only while `error` is empty. Both users fill this struct by position in
// braces, so a field added or moved among the first fifteen means changing both lists.
struct Content::Builder {
    Game& game;
    Content& content;
    const Registry& registry;
    std::string error;
    // Entities without a parent. resolveAll takes out those that a "parent" link puts under
    // another entity.
    std::vector<Entity*> roots;
    // Every entity made, at any depth, so that a build that fails half way can be discarded whole.
    std::vector<Entity*> created;
    std::unordered_map<std::string, Entity*> byKey;
    std::unordered_map<std::string, const EntityDef*> defsById;  // for "#id" templates
    std::shared_ptr<const void> owner;                            // keeps defsById alive
    bool fallbackToScene = false;                                 // runtime spawns may point at live entities
    bool prototype = false;  // built only to be read into a prototype: no onBuilt
    std::unordered_map<const EntityDef*, std::shared_ptr<PrototypeSlot>> slots;  // "#id" templates of this document

    struct Pending {
        Component* component;
        const ComponentDef* def;
        Entity* entity;
        size_t scope;  // in `scopeNames`
    };
    // In build order, a parent's components before its children's. Binding, resolving and onBuilt
    // all follow this order.
    std::vector<Pending> pending;
    struct ParentLink {
        Entity* entity;
        std::string ref;  // "#id"
        size_t scope;
    };
    std::vector<ParentLink> parentLinks;
    // The scopes of the entities built ("", "hud."), each once in a row: siblings share theirs.
    std::vector<std::string> scopeNames;
    const std::string& scopeOf(size_t i) const { return scopeNames[i]; }

    // Room for a document's entities at once: the tables do not grow while it is built.
    void reserveFor(const EntityDef& d) {
        size_t n = 0;
        std::vector<const EntityDef*> stack{&d};
        while (!stack.empty()) {
            const EntityDef* x = stack.back();
            stack.pop_back();
            ++n;
            for (const auto& c : x->children) stack.push_back(&c);
        }
        reserve(n);
    }
    void reserve(size_t entities) {
        byKey.reserve(byKey.size() + entities);
        created.reserve(created.size() + entities);
        // Three components for each entity is only an estimate; the vector still grows when a
        // document has more.
        pending.reserve(pending.size() + 3 * entities);
    }

    // Keeps the first message and drops later ones. It returns false so that callers can return it
    // directly; build adds a comma and nullptr to give its own kind of failure.
    bool fail(const std::string& file, const std::string& where, const std::string& what) {
        if (error.empty()) error = file + ": " + where + ": " + what;
        return false;
    }

    // The document's definitions by id, for "#id" templates: indexed at the first such field.
    std::vector<const EntityDef*> defRoots;
    void indexDefs(const EntityDef& d) { defRoots.push_back(&d); }
    void indexDefsNow(const EntityDef& d) {
        defsById[d.id] = &d;
        for (auto& c : d.children) indexDefsNow(c);
    }

    // prefix/instanceId rename a template's tree for one spawned copy.
    Entity* build(const EntityDef& d, Entity* parent, const std::string& prefix, const std::string& instanceId,
                  bool root) {
        // With the prefix and instance id both empty, as the scene and prototype builds pass them,
        // this is simply d.id.
        std::string id = root && !instanceId.empty() ? instanceId : prefix + d.id;
        // The joined scope is compared piece by piece, so a string is made only when the scope
        // changes. Only the last entry is looked at: coming back to an earlier scope adds a second
        // entry, and indices already handed out stay valid.
        if (scopeNames.empty() || scopeNames.back().size() != prefix.size() + d.scope.size() ||
            scopeNames.back().compare(0, prefix.size(), prefix) != 0 || scopeNames.back().compare(prefix.size(), std::string::npos, d.scope) != 0)
            scopeNames.push_back(prefix + d.scope);
        const size_t scope = scopeNames.size() - 1;
        Entity& e = game.createEntity(std::move(id));
        created.push_back(&e);
        if (!parent) roots.push_back(&e);
        auto here = [&] { return "entity '" + e.id() + "'"; };
        e.setTag(d.tag);
        if (!d.layer.empty()) {
            int layer = game.settings().layerIndex(d.layer);
            if (layer < 0) return fail(d.file, here() + ": layer", "unknown layer \"" + d.layer + "\" (see assets/settings.json)"), nullptr;
            e.setLayer(layer);
        }
        e.setActive(d.active);
        e.setPersistent(d.persistent);
        Transform& t = e.transform();
        t.localPosition = d.position;
        t.localRotation = d.rotation;
        t.localScale = d.scale;
        // The document gives values relative to the parent, so they must stay as they are when the
        // link is made.
        if (parent) t.setParent(&parent->transform(), false);
        // Only noted here, without its '#', since the entity it names may not be built yet.
        if (!d.parentRef.empty()) parentLinks.push_back({&e, prefix + d.parentRef.substr(1), scope});
        // By its id, and within its scope by the id its own document gave it (a template's root).
        const std::string& scopeName = scopeNames[scope];
        // An entity whose id is its scope plus its local id needs one key only. A template root
        // with the id "hud", the scope "hud." and the local id "panel" does not match, so it is
        // also entered as "hud.panel" and its own document's references to "#panel" find it.
        if (scopeName.size() + d.localId.size() != e.id().size() || e.id().compare(0, scopeName.size(), scopeName) != 0 ||
            e.id().compare(scopeName.size(), std::string::npos, d.localId) != 0)
            byKey[scopeName + d.localId] = &e;
        byKey[e.id()] = &e;

        for (const ComponentDef& c : d.components) {
            const TypeInfo* info = registry.find(c.type);
            if (!info) return fail(d.file, here(), "unknown component or behaviour \"" + c.type + "\""), nullptr;
            Component& comp = e.add(registry.create(*info), info);
            if (Behaviour* b = comp.asBehaviour()) b->setEnabled(c.enabled);
            pending.push_back({&comp, &c, &e, scope});
        }
        for (const EntityDef& kid : d.children)
            if (!build(kid, &e, prefix, instanceId, false)) return nullptr;
        return &e;
    }

    // Innermost template instance first, then outward, then the document itself. A scope is
    // instance ids each closed by a '.' ("hud.", "level.hud."); every step drops the last one,
    // so the walk ends even for ids that hold dots of their own (".z" gives the scope ".z.").
    template <class Map>
    static auto findScoped(const Map& map, const std::string& id, const std::string& scope) {
        // For the id "door" in the scope "level.hud." this tries "level.hud.door", then
        // "level.door", then "door", and gives a null pointer when none is there.
        std::string s = scope;
        while (true) {
            auto it = map.find(s + id);
            if (it != map.end()) return it->second;
            if (s.empty()) return decltype(it->second){};
            s.pop_back();
            const size_t cut = s.find_last_of('.');
            s = cut == std::string::npos ? "" : s.substr(0, cut + 1);
        }
    }
    Entity* resolveId(const std::string& id, const std::string& scope) {
        if (Entity* e = findScoped(byKey, id, scope)) return e;
        // Asked last, so a live entity cannot take the place of one from the document. A scene
        // build does not fall back, so there a reference to an entity outside the document is an
        // error.
        return fallbackToScene ? game.scene().findById(id) : nullptr;
    }
    const EntityDef* findDef(const std::string& id, const std::string& scope) {
        // Clearing the list marks the index as made, so the definition trees are walked at most
        // once in a build, and not at all when no field names a "#id" template.
        if (!defRoots.empty()) {
            for (const EntityDef* d : defRoots) indexDefsNow(*d);
            defRoots.clear();
        }
        return findScoped(defsById, id, scope);
    }

    bool bindAll(const std::string& file);
    bool resolveAll(const std::string& file);
};

namespace {

// What both passes share: the component's document fields, looked up by the names its
// reflect declares, and the place a message names ("entity 'z1': clonezom.moveforce").
class FieldPass : public Reflect {
public:
    // Keeps references to the definition, entity and scope name, not copies, so a pass must not
    // outlive them or see `scopeNames` grow.
    FieldPass(Object* self, const ComponentDef& def, const Entity& entity, const std::string& scope)
        : Reflect(self), def_(def), fields_(def.fields), entity_(entity), scope_(scope) {}
    std::string error;
    // "entity 'z1': clonezom"
    std::string where() const { return "entity '" + entity_.id() + "': " + def_.type; }

protected:
    // The index of the document's field `n`, looked for first just past the last one found.
    size_t indexOf(const char* n) {
        // A field that is not in the document leaves `next_` alone, so leaving out an optional
        // field does not lose the place for those after it.
        const size_t i = fields_.indexOf(n, next_);
        if (i != FieldList::npos) next_ = i + 1;
        return i;
    }
    const json* lookup(const char* n) {
        // Inside a list the element stands in for the field and the name is ignored, so the same
        // readers serve single values and list items.
        if (element_) return element_;
        const size_t i = indexOf(n);
        return i == FieldList::npos ? nullptr : &fields_[i].second;
    }
    void fail(const char* n, const std::string& what) {
        // A failure does not stop reflect, which goes on to the remaining fields; only the first
        // message is kept. For an element it names the list and index, such as "targets[2]".
        if (!error.empty()) return;
        const std::string name = element_ ? elementList_ + "[" + std::to_string(elementIndex_) + "]" : std::string(n);
        error = where() + "." + name + ": " + what;
    }
    // The elements of list `n` are read in turn through the field readers; a message names the element.
    template <class F>
    void eachElement(const char* n, const json& list, size_t count, F&& read) {
        // Saved and put back at the end, so that after a list within a list the outer element is
        // current again.
        const json* savedElement = element_;
        const std::string savedList = savedElement ? elementList_ : std::string();
        const size_t savedIndex = elementIndex_;
        for (size_t i = 0; i < count; ++i) {
            element_ = &list[i];
            elementList_ = n;
            elementIndex_ = i;
            read(i);
        }
        element_ = savedElement;
        elementList_ = savedList;
        elementIndex_ = savedIndex;
    }

    const ComponentDef& def_;
    const FieldList& fields_;
    const Entity& entity_;
    const std::string& scope_;
    const json* element_ = nullptr;
    std::string elementList_;  // the list field `element_` is in
    size_t elementIndex_ = 0;
    size_t next_ = 0;          // where the next field is looked for first
};

// First pass: plain values, templates and clips. References are only checked for form.
class BindPass final : public FieldPass {
public:
    BindPass(Content& content, Content::Builder& b, Object* self, const ComponentDef& def, const Entity& entity,
             const std::string& scope)
        : FieldPass(self, def, entity, scope), content_(content), b_(b) {
        // One word covers the first 64 fields, and the vector is needed only for longer
        // definitions: field 70 is seenMore_[6].
        if (def.fields.size() > 64) seenMore_.assign(def.fields.size() - 64, false);
    }
    // Whether the declaration asked for the document's field at that place.
    bool seen(size_t i) const { return i < 64 ? (seen_ >> i) & 1 : bool(seenMore_[i - 64]); }

protected:
    // Works as lookup does, but also marks the field as asked for, which is how bindAll finds
    // fields that no declaration reads. Elements need no mark, because their list was marked when
    // it was looked up.
    const json* value(const char* n) {
        if (element_) return element_;
        const size_t i = indexOf(n);
        if (i == FieldList::npos) return nullptr;
        if (i < 64)
            seen_ |= uint64_t(1) << i;
        else
            seenMore_[i - 64] = true;
        return &fields_[i].second;
    }
    // The message is made only for a value that is refused.
    template <class T, class F>
    void plain(const char* n, T& v, F read, const char* expected, const char* more = "") {
        // A field missing from the document leaves `v` as the component's own code set it, so
        // defaults live in the component.
        if (const json* j = value(n))
            if (!read(*j, v)) fail(n, std::string("expected ") + expected + more + ", got " + shown(*j));
    }
    void field(const char* n, bool& v) override { plain(n, v, readBool, "true or false"); }
    void field(const char* n, int32_t& v) override { plain(n, v, readInt, "a whole number"); }
    void field(const char* n, float& v) override { plain(n, v, readFloat, "a number from -1000000 to 1000000"); }
    void field(const char* n, std::string& v) override { plain(n, v, readString, "a string"); }
    void field(const char* n, Vec2& v) override { plain(n, v, readVec2, "[x, y] ", kNumbersInRange); }
    void field(const char* n, Vec3& v) override { plain(n, v, readVec3, "[x, y] or [x, y, z] ", kNumbersInRange); }
    void field(const char* n, Color& v) override { plain(n, v, readColor, "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"); }
    void field(const char* n, LayerMask& v) override {
        const json* j = value(n);
        if (!j) return;
        std::string bad;
        if (!readLayerMask(*j, b_.game.settings(), v, bad))
            fail(n, bad.empty() ? "expected a list of layer names" : "unknown layer \"" + bad + "\"");
    }
    void field(const char* n, TemplateRef& v) override {
        const json* j = value(n);
        // Null and "" both mean no template, and `v` is left alone. This test also makes s[0]
        // below a real character.
        if (!j || j->is_null() || (j->is_string() && j->get<std::string>().empty())) return;
        if (!j->is_string()) return fail(n, "expected \"@template\" or \"#id\"");
        std::string s = j->get<std::string>();
        if (s[0] == '@') {
            std::string err;
            v = content_.templateNamed(s.substr(1), &err);
            if (!v) fail(n, err);
        } else if (s[0] == '#') {
            const EntityDef* def = b_.findDef(s.substr(1), scope_);
            if (!def) return fail(n, "no entity '" + s.substr(1) + "' to copy");
            v.name = s.substr(1);
            // The pointer leads to one definition inside the document, while the ownership shared
            // is that of the whole document. The template therefore stays valid after the build
            // and after the scene drops out of readScenes_.
            v.def = std::shared_ptr<const EntityDef>(b_.owner, def);
            // One slot for each definition: all fields of this document that name the same "#id"
            // share a prototype, and the first spawn makes it for the others.
            auto& slot = b_.slots[def];
            if (!slot) slot = std::make_shared<PrototypeSlot>();
            v.prototype = slot;
        } else {
            fail(n, "expected \"@template\" or \"#id\", got \"" + s + "\"");
        }
    }
    void field(const char* n, Binding& v) override {
        const json* j = value(n);
        if (!j) return;
        std::string id, type, op;
        if (!j->is_string() || !Binding::parse(j->get<std::string>(), id, type, op))
            return fail(n, "expected \"#entity/Type.operation\" or \"#entity.operation\", got " + shown(*j));
        // Only the text is stored here; ResolvePass later finds the component and the operation it
        // names.
        v = Binding(j->get<std::string>());
    }
    void field(const char* n, ClipRef& v) override {
        const json* j = value(n);
        if (!j || j->is_null()) return;
        if (!j->is_string()) return fail(n, "expected a sound clip name");
        v.name = j->get<std::string>();
        if (!v.name.empty() && !content_.clipExists(v.name)) fail(n, "unknown sound clip \"" + v.name + "\"");
    }
    void field(const char* n, RefSlot&) override {
        const json* j = value(n);
        if (!j || j->is_null()) return;
        if (!j->is_string() || (!j->get<std::string>().empty() && j->get<std::string>()[0] != '#'))
            fail(n, "expected \"#id\", \"#id/Type\" or null, got " + shown(*j));
    }
    void field(const char* n, EnumSlot& s) override {
        const json* j = value(n);
        if (!j) return;
        // The value set is the position of the name in `s.names`, so the order of that list is
        // part of its meaning.
        if (j->is_string())
            for (size_t i = 0; i < s.names.size(); ++i)
                if (j->get<std::string>() == s.names[i]) return s.set(int(i));
        std::string names;
        for (auto* nm : s.names) names += std::string(names.empty() ? "" : ", ") + "\"" + nm + "\"";
        fail(n, "expected one of " + names + ", got " + shown(*j));
    }
    void field(const char* n, ListSlot& s) override {
        const json* j = value(n);
        if (!j) return;
        if (!j->is_array()) return fail(n, "expected a list");
        // Sized before its elements are read, so that the second pass finds a place for each
        // reference to go into.
        s.resize(j->size());
        eachElement(n, *j, j->size(), [&](size_t i) { s.element(i, "", *this); });
    }

private:
    Content& content_;
    Content::Builder& b_;
    uint64_t seen_ = 0;
    std::vector<bool> seenMore_;
};

// Second pass, once every entity exists: references.
class ResolvePass final : public FieldPass {
public:
    ResolvePass(Content::Builder& b, Object* self, const ComponentDef& def, const Entity& entity, const std::string& scope)
        : FieldPass(self, def, entity, scope), b_(b) {}

protected:
    const json* value(const char* n) { return lookup(n); }
    void field(const char* n, RefSlot& slot) override {
        const json* j = value(n);
        if (!j || !j->is_string() || j->get<std::string>().empty()) {
            slot.clear();  // left empty on purpose
            return;
        }
        // BindPass has refused strings that do not begin with '#', so the first character can be
        // cut unseen. "#gate/Transform" then splits into the id "gate" and the type "Transform".
        std::string s = j->get<std::string>().substr(1);
        std::string type;
        if (size_t slash = s.find('/'); slash != std::string::npos) {
            type = s.substr(slash + 1);
            s = s.substr(0, slash);
        }
        Entity* e = b_.resolveId(s, scope_);
        if (!e) return fail(n, "no entity '" + s + "'");
        // Both names serve the messages only. A target the registry does not know is called
        // "Entity" or just "component".
        const TypeInfo* wanted = b_.registry.find(slot.target());
        const std::string wantedName = slot.target() == std::type_index(typeid(Entity)) ? "Entity"
                                       : wanted                                         ? wanted->name
                                                                                        : "component";
        if (!type.empty()) {
            if (type == "Transform") {
                if (!slot.bindComponent(e->transform())) fail(n, "expects a " + wantedName + ", not a Transform");
                return;
            }
            // The first component of the named type decides, whether it fits the slot or not; a
            // second one of that type cannot be reached by this form.
            for (const auto& c : e->components())
                if (c->typeName() == type) {
                    if (!slot.bindComponent(*c)) fail(n, "expects a " + wantedName + ", not a " + type);
                    return;
                }
            return fail(n, "entity '" + s + "' has no " + type);
        }
        if (!slot.bind(*e)) fail(n, "entity '" + s + "' has no " + wantedName);
    }
    void field(const char* n, Binding& v) override {
        if (!value(n)) return;
        std::string id, type, op;
        Binding::parse(v.text(), id, type, op);  // the form was checked by the first pass
        Entity* e = b_.resolveId(id, scope_);
        if (!e) return fail(n, "\"" + v.text() + "\": no entity '" + id + "'");
        // Without a type, the components are asked in turn and the first that has the operation is
        // bound. With a type, only the first component of that type is asked. `typeSeen` tells a
        // missing type from a type that lacks the operation, so each gets its own message.
        bool typeSeen = false;
        for (const auto& c : e->components()) {
            if (!type.empty() && c->typeName() != type) continue;
            typeSeen = true;
            if (auto call = findOperation(*c, op)) return v.bind(*c, std::move(call));
            if (!type.empty()) break;
        }
        if (!type.empty() && !typeSeen) return fail(n, "\"" + v.text() + "\": entity '" + id + "' has no " + type);
        fail(n, "\"" + v.text() + "\": " + (type.empty() ? "entity '" + id + "'" : type) + " has no operation \"" + op + "\"");
    }
    void field(const char* n, ListSlot& s) override {
        const json* j = value(n);
        if (!j || !j->is_array()) return;
        // The shorter of the two lengths keeps the walk inside both the document's list and the
        // component's.
        eachElement(n, *j, std::min(j->size(), s.size()), [&](size_t i) { s.element(i, "", *this); });
    }

private:
    Content::Builder& b_;
};

}  // namespace

// Lets each component's reflect call back into a BindPass, once for each field it declares. The
// search for unknown fields has to come after that, since only a finished reflect has marked all
// the fields it knows. The first component with an error ends the pass.
bool Content::Builder::bindAll(const std::string& file) {
    for (Pending& p : pending) {
        BindPass bind(content, *this, p.component, *p.def, *p.entity, scopeOf(p.scope));
        p.component->reflect(bind);
        if (!bind.error.empty()) {
            error = file + ": " + bind.error;
            return false;
        }
        // Of several unknown fields the first in alphabetical order is named.
        const std::string* unknown = nullptr;
        for (size_t i = 0; i < p.def->fields.size(); ++i) {
            if (bind.seen(i)) continue;
            const std::string& key = p.def->fields[i].first;
            // build has already applied `enabled` to behaviours from the definition. On any other
            // component it is an unknown field unless its reflect asks for it.
            if (key == "enabled" && p.component->asBehaviour()) continue;
            if (!unknown || key < *unknown) unknown = &key;
        }
        if (unknown) return fail(file, bind.where(), "unknown field \"" + *unknown + "\"");
    }
    return true;
}

// Parent links come first, then the depth check on the joined trees, then references. onBuilt
// comes last, so a failure in an earlier stage means that no component has been told it is built.
bool Content::Builder::resolveAll(const std::string& file) {
    for (auto& [e, ref, scope] : parentLinks) {
        Entity* parent = resolveId(ref, scopeOf(scope));
        if (!parent) return fail(file, "entity '" + e->id() + "': parent", "no entity '" + ref + "'");
        if (e->parent()) return fail(file, "entity '" + e->id() + "': parent", "is already a child of '" + e->parent()->id() + "'");
        e->transform().setParent(&parent->transform(), false);
        // setParent reports nothing when it refuses a cycle; the refusal shows only in the parent
        // being other than the one asked for.
        if (e->parent() != parent) return fail(file, "entity '" + e->id() + "': parent", "would make a cycle");
        roots.erase(std::remove(roots.begin(), roots.end(), e), roots.end());
    }
    if (const Entity* deep = nestedTooDeep(roots))
        return fail(file, "entity '" + deep->id() + "'",
                    "entities nest more than " + std::to_string(kMaxEntityNesting) +
                        " deep (children and parent links together)");
    // Only a field given "#..." (a reference or a binding, alone or in a list) has anything to
    // resolve: a fresh component's references are empty already.
    auto refers = [](const json& v) { return v.is_string() && !v.get_ref<const std::string&>().empty() && v.get_ref<const std::string&>()[0] == '#'; };
    // Looks at the text alone, so a colour such as "#ff0000" also counts. That costs a pass
    // without effect, as ResolvePass reads only references, bindings and lists.
    auto needsResolving = [&](const ComponentDef& d) {
        for (const auto& [key, v] : d.fields) {
            if (refers(v)) return true;
            if (v.is_array())
                for (const json& e : v)
                    if (refers(e)) return true;
        }
        return false;
    };
    for (Pending& p : pending) {
        if (!needsResolving(*p.def)) continue;
        ResolvePass resolve(*this, p.component, *p.def, *p.entity, scopeOf(p.scope));
        p.component->reflect(resolve);
        if (!resolve.error.empty()) {
            error = file + ": " + resolve.error;
            return false;
        }
    }
    // A loop of its own, after all references are bound, so a component's onBuilt can look at one
    // later in the list and find it complete.
    if (!prototype)
        for (Pending& p : pending) p.component->onBuilt();
    return true;
}

// ---- Content --------------------------------------------------------------

Content::Content(Game& game) : game_(game) {}
Content::~Content() = default;

namespace {

// The settings file's own bad-data rule: the first fault refuses the whole file.
struct SettingsReader {
    const std::string& path;
    std::string* error;

    bool refuse(const std::string& key, const std::string& what) {
        if (error) *error = path + ": " + key + ": " + what;
        return false;
    }

    // Writes to `out` as it goes, so a refusal can leave it half changed. parseSettings therefore
    // hands in a copy and moves it over only on success.
    bool read(const json& j, Settings& out) {
        if (!j.is_object()) return refuse("settings", "expected a JSON object");
        // Checked before any value is read, so a misspelt key is reported instead of quietly
        // leaving its default in force.
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const std::set<std::string> known{"comment", "layers", "gravity", "fallbackScene", "links"};
            if (!known.count(it.key()))
                return refuse(it.key(), "unknown key (comment, layers, gravity, fallbackScene, links)");
        }
        if (j.contains("layers")) {
            const json& ls = j["layers"];
            if (!ls.is_array() || ls.empty() || ls.size() > 16)
                return refuse("layers", "expected a list of 1 to 16 layer names");
            // The file's list replaces the built-in one, so "Default" remains a layer only if the
            // file names it.
            out.layers.clear();
            for (size_t i = 0; i < ls.size(); ++i) {
                const std::string key = "layers[" + std::to_string(i) + "]";
                if (!ls[i].is_string() || ls[i].get<std::string>().empty())
                    return refuse(key, "expected a layer name, got " + shown(ls[i]));
                const std::string name = ls[i].get<std::string>();
                if (out.layerIndex(name) >= 0) return refuse(key, "\"" + name + "\" is listed twice");
                out.layers.push_back(name);
            }
        }
        if (j.contains("gravity") && !readVec2(j["gravity"], out.gravity))
            return refuse("gravity", std::string("expected [x, y] ") + kNumbersInRange + ", got " + shown(j["gravity"]));
        if (j.contains("fallbackScene")) {
            const json& f = j["fallbackScene"];
            if (!f.is_string()) return refuse("fallbackScene", "expected a scene name, got " + shown(f));
            out.fallbackScene = f.get<std::string>();
            if (!out.fallbackScene.empty() && !isDocumentName(out.fallbackScene))
                return refuse("fallbackScene", "\"" + out.fallbackScene + "\" is not a scene name (" + kDocumentNameRule + ")");
        }
        if (j.contains("links")) {
            if (!j["links"].is_object()) return refuse("links", "expected an object of name: \"https://...\"");
            for (auto it = j["links"].begin(); it != j["links"].end(); ++it) {
                if (!it->is_string()) return refuse("links." + it.key(), "expected an address string, got " + shown(*it));
                out.links[it.key()] = it->get<std::string>();
            }
        }
        return true;
    }
};

}  // namespace

// These names become file names, so the rule is stricter than the one for ids: a leading dot is
// refused here even where isValidId allows it.
bool isDocumentName(const std::string& name) { return isValidId(name) && name[0] != '.'; }

// "level1" is a name, while "level1.json" and "scenes/level1" are paths. The bare text ".json" is
// five characters long and does not count as a path.
bool Content::isScenePath(const std::string& nameOrPath) {
    return nameOrPath.find('/') != std::string::npos ||
           (nameOrPath.size() > 5 && nameOrPath.compare(nameOrPath.size() - 5, 5, ".json") == 0);
}

bool Content::readSettings(const std::string& path, Settings& out, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;  // no file: the defaults
    std::string text;
    if (!readTextFile(path, text)) {
        if (error) *error = path + ": cannot read the settings";
        return false;
    }
    return parseSettings(text, path, out, error);
}

bool Content::parseSettings(const std::string& text, const std::string& file, Settings& out, std::string* error) {
    json j;
    if (!parseJsonDocument(text, file, j, error)) return false;
    Settings read = out;  // nothing of a refused file is applied
    if (!SettingsReader{file, error}.read(j, read)) return false;
    out = std::move(read);
    return true;
}

bool Content::readBuildList(const std::string& path, std::vector<std::string>& out, std::string* error) {
    out.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;  // no list: scenes reload by path
    std::string text;
    if (!readTextFile(path, text)) {
        if (error) *error = path + ": cannot read the build list";
        return false;
    }
    return parseBuildList(text, path, out, error);
}

bool Content::parseBuildList(const std::string& text, const std::string& file, std::vector<std::string>& out,
                             std::string* error) {
    out.clear();
    // Names go straight into `out` as they are checked, so a refusal empties it again and the
    // caller never gets half a list.
    auto refuse = [&](const std::string& what) {
        if (error) *error = file + ": " + what;
        out.clear();
        return false;
    };
    json j;
    if (!parseJsonDocument(text, file, j, error)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return refuse("expected {\"scenes\": [names...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "scenes" && it.key() != "comment") return refuse(it.key() + ": unknown key (scenes, comment)");
    const json& names = j["scenes"];
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string key = "scenes[" + std::to_string(i) + "]: ";
        if (!names[i].is_string()) return refuse(key + "expected a scene name, got " + shown(names[i]));
        const std::string name = names[i].get<std::string>();
        if (!isDocumentName(name)) return refuse(key + "\"" + name + "\" is not a scene name (" + kDocumentNameRule + ")");
        // buildIndexOf gives the first match, so a second place for the same name could never be
        // found by name.
        if (std::find(out.begin(), out.end(), name) != out.end()) return refuse(key + "\"" + name + "\" is listed twice");
        out.push_back(name);
    }
    return true;
}

bool Content::loadSettings(Settings& out, std::string* error) {
    return readSettings(game_.assetsDir() + "/settings.json", out, error);
}

std::string Content::scenePath(const std::string& name) const { return game_.assetsDir() + "/scenes/" + name + ".json"; }

std::string Content::buildListPath() const { return game_.assetsDir() + "/scenes/build.json"; }

void Content::loadBuildList() {
    if (buildListLoaded_) return;
    // Set before reading, so a bad list is logged once and then stays empty, instead of being read
    // and logged again at each lookup.
    buildListLoaded_ = true;
    std::string err;
    if (!readBuildList(buildListPath(), buildList_, &err)) game_.log().error(err);
}

std::string Content::sceneAt(int buildIndex) {
    loadBuildList();
    // An index outside the list is an ordinary answer, not an error: with three scenes, 3 gives
    // "".
    if (buildIndex < 0 || size_t(buildIndex) >= buildList_.size()) return "";
    return buildList_[buildIndex];
}

int Content::buildIndexOf(const std::string& sceneName) {
    loadBuildList();
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == sceneName) return int(i);
    return -1;
}

bool Content::clipExists(const std::string& name) {
    if (!clipsLoaded_) {
        // Set first, so a catalogue that fails to load is logged once. It leaves `clips_` empty,
        // and from then on every name is accepted.
        clipsLoaded_ = true;
        const std::string path = game_.assetsDir() + "/sounds/clips.json";
        std::error_code ec;
        ClipLibrary catalogue;
        std::string err;
        if (std::filesystem::exists(path, ec)) {
            if (catalogue.load(path, &err))
                clips_ = catalogue.names();
            else
                game_.log().error(err);
        }
    }
    if (clips_.empty()) return true;  // no catalogue: any name plays (silently if unknown)
    return std::find(clips_.begin(), clips_.end(), name) != clips_.end();
}

// Gathers what has been read so that adoptReadFiles can hand it to another Content without reading
// the files again. Template definitions are shared, not copied, and prototypes are left out. An
// empty entry, which marks a template still being read, is skipped.
Content::ReadFiles Content::readFiles() const {
    ReadFiles out;
    for (const auto& [name, ref] : templates_)
        if (ref) out.templates[name] = ref.def;
    out.clips = clips_;
    out.clipsLoaded = clipsLoaded_;
    return out;
}

// Entries already present win, since TemplateRefs handed out earlier share their slots. Adopted
// templates get fresh slots, so their prototypes are made at the first spawn here.
void Content::adoptReadFiles(const ReadFiles& files) {
    for (const auto& [name, def] : files.templates)
        if (!templates_.count(name)) templates_[name] = TemplateRef{name, def, std::make_shared<PrototypeSlot>()};
    if (files.clipsLoaded && !clipsLoaded_) {
        clips_ = files.clips;
        clipsLoaded_ = true;
    }
}

std::shared_ptr<const EntityDef> Content::loadTemplateFile(const std::string& name, std::string* error) {
    if (!isDocumentName(name)) {
        if (error) *error = "bad template name \"" + name + "\" (" + kDocumentNameRule + ")";
        return nullptr;
    }
    const std::string path = game_.assetsDir() + "/templates/" + name + ".json";
    std::string text;
    if (!readTextFile(path, text)) {
        if (error) *error = "no template \"" + name + "\" (" + path + ")";
        return nullptr;
    }
    return parseTemplate(text, path, error);
}

// Passes `this` as the source of includes, so reading one template can lead back into
// templateNamed for another.
std::shared_ptr<const EntityDef> Content::parseTemplate(const std::string& text, const std::string& file,
                                                        std::string* error) {
    auto def = std::make_shared<EntityDef>();
    if (!parseTemplateDocument(text, file, *def, error, this)) return nullptr;
    return def;
}

// Reads each template once and then answers from the table. When "a" includes "b" and "b" includes
// "a", the second request for "a" finds its empty entry and fails, and both entries are erased on
// the way out. A failed read is therefore tried again at the next request.
TemplateRef Content::templateNamed(const std::string& name, std::string* error) {
    auto it = templates_.find(name);
    if (it != templates_.end()) {
        if (!it->second && error) *error = "template \"" + name + "\" includes itself";
        return it->second;
    }
    // Every include nests at least one level deeper, so a longer chain could never be built.
    if (including_ >= kMaxEntityNesting) {
        if (error) *error = "templates include one another more than " + std::to_string(kMaxEntityNesting) + " deep";
        return {};
    }
    // The empty entry marks a template being read: one that includes itself finds it.
    templates_[name] = TemplateRef{};
    ++including_;
    auto def = loadTemplateFile(name, error);
    --including_;
    if (!def) {
        templates_.erase(name);
        return {};
    }
    TemplateRef t{name, def, std::make_shared<PrototypeSlot>()};
    // Stored by name again instead of through `it`, because the table has changed since that
    // search.
    templates_[name] = t;
    return t;
}

Content::Built Content::buildScene(const std::string& name) {
    if (!isDocumentName(name)) {
        Built out;
        out.error = "cannot load scene \"" + name + "\": not a scene name (" + kDocumentNameRule + ")";
        return out;
    }
    return buildSceneFile(scenePath(name), name);
}

// `asked` appears only in the message; the built scene takes its name from the path.
Content::Built Content::buildSceneFile(const std::string& path, const std::string& asked) {
    std::string text;
    if (!readTextFile(path, text)) {
        Built out;
        out.path = path;
        out.error = "cannot load scene \"" + (asked.empty() ? path : asked) + "\": no file " + path;
        return out;
    }
    return buildSceneText(text, path);
}

// Keeps up to kReadScenes parsed scenes, so that building one again skips the parsing. Both path
// and text must match, so an edited file is parsed afresh, and a failed parse is not kept.
std::shared_ptr<const SceneDef> Content::readScene(const std::string& text, const std::string& path, std::string& error) {
    for (auto it = readScenes_.begin(); it != readScenes_.end(); ++it)
        if (it->path == path && it->text == text) {
            // The list runs from least to most recently used: a hit on the first of A, B, C leaves
            // B, C, A. When the list is full, the front one is dropped.
            std::rotate(it, it + 1, readScenes_.end());
            return readScenes_.back().def;
        }
    auto scene = std::make_shared<SceneDef>();
    if (!parseScene(text, path, *scene, &error, this)) return nullptr;
    // An older reading of the same path goes first, so one file never takes two places.
    std::erase_if(readScenes_, [&](const ReadScene& r) { return r.path == path; });
    if (readScenes_.size() >= kReadScenes) readScenes_.erase(readScenes_.begin());
    readScenes_.push_back({path, text, scene});
    return scene;
}

Content::Built Content::buildSceneText(const std::string& text, const std::string& path) {
    Built out;
    out.path = path;
    std::shared_ptr<const SceneDef> scene = readScene(text, path, out.error);
    if (!scene) return out;

    // `scene` is passed as the owner, which keeps the definitions alive while the Builder points
    // into them. The two flags are false: no falling back to live entities, and onBuilt does run.
    Builder b{game_, *this, game_.registry(), {}, {}, {}, {}, {}, scene, false, false, {}, {}, {}, {}};
    for (auto& d : scene->entities) {
        b.indexDefs(d);
        b.reserveFor(d);
    }
    for (auto& d : scene->entities)
        if (!b.build(d, nullptr, "", "", true)) break;
    if (b.error.empty()) b.bindAll(out.path);
    if (b.error.empty()) b.resolveAll(out.path);
    if (!b.error.empty()) {
        game_.discard(b.created);
        out.error = b.error;
        return out;
    }
    // The scene is named after its file: "assets/scenes/level2.json" gives the stem "level2.json",
    // and without its last five characters "level2". The build index is then looked up by that
    // name, and is -1 for a scene not in the list.
    size_t slash = out.path.find_last_of('/');
    std::string stem = out.path.substr(slash == std::string::npos ? 0 : slash + 1);
    out.name = stem.size() > 5 ? stem.substr(0, stem.size() - 5) : stem;
    out.buildIndex = buildIndexOf(out.name);
    out.roots = b.roots;
    out.ok = true;
    return out;
}

// Gives the template's ready prototype, or builds the tree once to capture it. `t` must hold a
// definition, which is read without a test when nothing is ready. A template may name live
// entities, so this build falls back to the current scene for ids it lacks.
std::shared_ptr<const Prototype> Content::prototypeOf(const TemplateRef& t, std::string& error) {
    if (t.prototype && t.prototype->ready) return t.prototype->ready;
    // Built once like a scene, read back, and thrown away: spawns copy the reading.
    Builder b{game_, *this, game_.registry(), {}, {}, {}, {}, {}, t.def, true, true, {}, {}, {}, {}};
    b.indexDefs(*t.def);
    b.reserveFor(*t.def);
    Entity* root = b.build(*t.def, nullptr, "", "", true);
    const std::string file = t.def->file;
    if (b.error.empty()) b.bindAll(file);
    if (b.error.empty()) b.resolveAll(file);
    std::shared_ptr<const Prototype> proto;
    if (b.error.empty() && root)
        proto = Prototype::capture(*root, Prototype::Source::Template);
    else
        error = b.error;
    // These entities served only for the reading, so they go whether the capture was made or not.
    game_.discard(b.created);
    // Only a success is stored; a template that fails is built again, and reports its error again,
    // at the next spawn.
    if (proto && t.prototype) t.prototype->ready = proto;
    return proto;
}

Content::Built Content::instantiate(const TemplateRef& t, Entity* parent) {
    Built out;
    std::string error;
    std::shared_ptr<const Prototype> proto = prototypeOf(t, error);
    if (!proto) {
        out.error = "cannot spawn \"" + t.name + "\": " + error;
        return out;
    }
    // Counted for each name and never reset here, so two spawns of "zombie" become "zombie~1" and
    // "zombie~2", and the number of a destroyed one is not used again.
    const std::string instanceId = t.name + "~" + std::to_string(++spawnCounters_[t.name]);
    std::vector<Entity*> created;
    Entity* root = proto->instantiate(game_, parent, instanceId, created, error);
    if (!root) {
        game_.discard(created);
        out.error = "cannot spawn \"" + t.name + "\": " + t.def->file + ": " + error;
        return out;
    }
    out.roots.push_back(root);
    out.ok = true;
    return out;
}

// Captures the original afresh at each call, as a live entity may have changed since the last one.
// It shares the counters with instantiate, under the entity's full id: the first copy of
// "zombie~1" is "zombie~1~1".
Content::Built Content::copy(Entity& original, Entity* parent) {
    Built out;
    std::shared_ptr<const Prototype> proto = Prototype::capture(original, Prototype::Source::Live);
    const std::string instanceId = original.id() + "~" + std::to_string(++spawnCounters_[original.id()]);
    std::vector<Entity*> created;
    std::string error;
    Entity* root = proto->instantiate(game_, parent, instanceId, created, error);
    if (!root) {
        game_.discard(created);
        out.error = "cannot copy '" + original.id() + "': " + error;
        return out;
    }
    out.roots.push_back(root);
    out.ok = true;
    return out;
}

}  // namespace rs
