#include "platform/data/SceneParser.h"

#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

#include "platform/core/TemplateRef.h"
#include "platform/data/Content.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/JsonValues.h"

namespace rs {

using json = nlohmann::json;

bool isValidId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (c == '/' || c == '#' || c == '@' || c == '~' || c == ' ' || c == '\t' || c == '\n') return false;
    return true;
}

namespace {

// ---- reading ------------------------------------------------------------------------------
//
// The reader keeps what it meets in the shape of the format: an entity's components and
// children (a scene's entities) as lists of their own, every other value as JSON. Objects keep
// their members in document order, each key once, the last of a repeated key standing, as a
// JSON object would; where a message names the first of several keys, it is the first in
// alphabetical order, as it always was.

using Members = std::vector<std::pair<std::string, json>>;

json* memberOf(Members& m, std::string_view key) {
    for (auto& [k, v] : m)
        if (k == key) return &v;
    return nullptr;
}

// Of a key given twice the last stands (rare: a document written by hand).
void settle(Members& m) {
    const size_t n = m.size();
    if (n <= 16) {  // most objects: a walk costs less than a table
        for (size_t i = n; i-- > 0;)
            for (size_t k = i; k-- > 0;)
                if (m[k].first == m[i].first) {
                    m.erase(m.begin() + long(k));
                    --i;  // the one kept moved down with the erase
                }
        return;
    }
    // A component of hundreds of fields (the level selection's): one look at each key.
    std::unordered_set<std::string_view> seen;
    seen.reserve(n);
    std::vector<bool> drop(n, false);
    bool any = false;
    for (size_t i = n; i-- > 0;)
        if (!seen.insert(m[i].first).second) drop[i] = any = true;
    if (!any) return;
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!drop[i]) {
            if (kept != i) m[kept] = std::move(m[i]);
            ++kept;
        }
    m.resize(kept);
}

// A component is made into its definition as soon as it is read; what is wrong with it is
// kept for the checks to say in their order.
struct RawComponent {
    bool object = false;
    bool typed = false;  // a "type" string was read (last of its key); other values of "type" are members
    Members members;     // while it is read
    ComponentDef def;
    enum class Problem : uint8_t { None, NoType, Enabled } problem = Problem::None;
    void finish();
};

void RawComponent::finish() {
    if (!object || !typed) {
        problem = Problem::NoType;
        return;
    }
    if (const json* e = memberOf(members, "enabled")) {
        // Components with their own enabled flag bind it too: it stays among the fields.
        if (!e->is_boolean()) problem = Problem::Enabled;
        else def.enabled = e->get<bool>();
    }
    def.fields.assign(std::move(members));
}

struct RawEntity {
    bool object = false;
    json value;  // what stood in an entity's place when it was no object
    Members members;  // all but the lists below
    std::optional<std::vector<RawComponent>> components;
    // A scene's "entities"; each on its own, so a list of thousands grows without moving them.
    std::optional<std::vector<std::unique_ptr<RawEntity>>> children;
    json* member(std::string_view key) { return memberOf(members, key); }
};

class DocumentReader final : public JsonEvents {
public:
    // A scene's root lists its "entities"; an entity (a template's root) its "children".
    DocumentReader(RawEntity& root, bool scene) : root_(root), scene_(scene) {}

    bool null() override { return value(json(nullptr)); }
    bool boolean(bool v) override { return value(json(v)); }
    bool integer(int64_t v) override { return value(json(v)); }
    bool unsignedInteger(uint64_t v) override { return value(json(v)); }
    bool number(double v) override { return value(json(v)); }
    bool string(std::string_view v) override {
        // A component's type goes straight to its definition.
        if (open_.empty() && !frames_.empty() && frames_.back().kind == Frame::Component && frames_.back().key == "type") {
            auto* c = static_cast<RawComponent*>(frames_.back().at);
            c->def.type.assign(v);
            c->typed = true;
            return true;
        }
        return value(json(v));
    }

    bool startObject() override {
        if (!open_.empty()) return open(json::object());
        if (frames_.empty()) {
            root_.object = true;
            root_.members.reserve(kMembers);
            frames_.push_back({Frame::Entity, &root_, {}, scene_});
            return true;
        }
        Frame& f = frames_.back();
        if (f.kind == Frame::EntityList) {
            auto& list = *static_cast<std::vector<std::unique_ptr<RawEntity>>*>(f.at);
            RawEntity& e = *list.emplace_back(std::make_unique<RawEntity>());
            e.object = true;
            e.members.reserve(kMembers);
            frames_.push_back({Frame::Entity, &e, {}, false});
            return true;
        }
        if (f.kind == Frame::ComponentList) {
            auto& list = *static_cast<std::vector<RawComponent>*>(f.at);
            if (list.empty()) list.reserve(4);
            RawComponent& c = list.emplace_back();
            c.object = true;
            c.members.reserve(kMembers);
            frames_.push_back({Frame::Component, &c, {}, false});
            return true;
        }
        return open(json::object());
    }

    bool startArray() override {
        if (!open_.empty() || frames_.empty()) return open(shortList());
        Frame& f = frames_.back();
        if (f.kind == Frame::Entity) {
            RawEntity& e = *static_cast<RawEntity*>(f.at);
            if (f.key == (f.scene ? "entities" : "children")) {
                dropMember(e.members, f.key);
                e.children.emplace();
                frames_.push_back({Frame::EntityList, &*e.children, {}, false});
                return true;
            }
            if (!f.scene && f.key == "components") {
                dropMember(e.members, f.key);
                e.components.emplace();
                frames_.push_back({Frame::ComponentList, &*e.components, {}, false});
                return true;
            }
        }
        return open(shortList());
    }

    bool key(std::string_view k) override {
        if (!open_.empty()) {
            slot_ = &(*open_.back())[std::string(k)];
            return true;
        }
        frames_.back().key.assign(k);
        return true;
    }

    bool endObject() override { return close(); }
    bool endArray() override { return close(); }

private:
    static constexpr size_t kMembers = 8;  // room most objects need, taken at once

    // Lists in documents are mostly points and colours: room for four, taken at once.
    static json shortList() {
        json list = json::array();
        list.get_ref<json::array_t&>().reserve(4);
        return list;
    }

    struct Frame {
        enum Kind { Entity, EntityList, Component, ComponentList } kind;
        void* at;
        std::string key;  // the member being read
        bool scene;       // the root of a scene document
    };

    // A member given again replaces what stood under its key, list or value.
    static void dropMember(Members& m, const std::string& key) {
        std::erase_if(m, [&](const auto& p) { return p.first == key; });
    }

    // A value in the place the frames say: a member, or something else in a list's place.
    bool place(json v) {
        if (frames_.empty()) {
            root_.value = std::move(v);  // the document is no object
            return true;
        }
        Frame& f = frames_.back();
        switch (f.kind) {
            case Frame::Entity: {
                RawEntity& e = *static_cast<RawEntity*>(f.at);
                if (f.key == (f.scene ? "entities" : "children")) e.children.reset();
                if (!f.scene && f.key == "components") e.components.reset();
                e.members.emplace_back(std::move(f.key), std::move(v));
                return true;
            }
            case Frame::Component: {
                auto* c = static_cast<RawComponent*>(f.at);
                if (f.key == "type") {
                    c->typed = false;  // the last "type" is no string: refused when checked
                    return true;
                }
                c->members.emplace_back(std::move(f.key), std::move(v));
                return true;
            }
            case Frame::EntityList:
                static_cast<std::vector<std::unique_ptr<RawEntity>>*>(f.at)->emplace_back(std::make_unique<RawEntity>())->value =
                    std::move(v);
                return true;
            case Frame::ComponentList:
                static_cast<std::vector<RawComponent>*>(f.at)->emplace_back().finish();  // no object: refused when checked
                return true;
        }
        return false;
    }

    // A value inside a plain JSON value being built, or a whole one.
    bool value(json v) {
        if (open_.empty()) return place(std::move(v));
        json& top = *open_.back();
        if (top.is_array())
            top.push_back(std::move(v));
        else
            *slot_ = std::move(v);
        return true;
    }

    bool open(json container) {
        if (open_.empty()) {
            building_ = std::move(container);
            open_.push_back(&building_);
            return true;
        }
        json& top = *open_.back();
        json* at;
        if (top.is_array()) {
            top.push_back(std::move(container));
            at = &top.back();
        } else {
            *slot_ = std::move(container);
            at = slot_;
        }
        open_.push_back(at);
        return true;
    }

    bool close() {
        if (!open_.empty()) {
            open_.pop_back();
            if (open_.empty()) return place(std::move(building_));
            return true;
        }
        Frame& f = frames_.back();
        if (f.kind == Frame::Entity) settle(static_cast<RawEntity*>(f.at)->members);
        if (f.kind == Frame::Component) {
            auto* c = static_cast<RawComponent*>(f.at);
            settle(c->members);
            c->finish();
        }
        frames_.pop_back();
        return true;
    }

    RawEntity& root_;
    bool scene_;
    std::vector<Frame> frames_;
    json building_;
    std::vector<json*> open_;  // the containers of the plain value being built, innermost last
    json* slot_ = nullptr;     // where the next value of the innermost object goes
};

// ---- checking -----------------------------------------------------------------------------

struct Parser {
    std::string file;
    Content* includes;  // null: "template" includes are refused (fuzzing, tools)
    std::string error;
    std::unordered_set<std::string> ids;
    int autoId = 0;

    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = file + ": " + where + ": " + what;
        return false;
    }

    // An entity's own keys, in one pass over its members (they are sorted).
    enum Key { Id, Tag, Layer, Active, Persistent, Position, Rotation, Scale, Parent, Components, Children, Template, Overrides, Comment, KeyCount };
    static int keyOf(const std::string& k) {
        static const std::pair<std::string_view, Key> keys[] = {
            {"active", Active},   {"children", Children}, {"comment", Comment},       {"components", Components},
            {"id", Id},           {"layer", Layer},       {"overrides", Overrides},   {"parent", Parent},
            {"persistent", Persistent}, {"position", Position}, {"rotation", Rotation}, {"scale", Scale},
            {"tag", Tag},         {"template", Template}};
        for (const auto& [name, key] : keys)
            if (name == k) return key;
        return -1;
    }

    // Takes values out of `j` (moves, not copies): the document is not used afterwards.
    // `depth` is 1 for a top-level entity, 2 for its children, and so on; `parentId` names the
    // entity it is a child of (null at the top, where `top` names it: "entity", "template").
    bool entity(RawEntity& j, EntityDef& out, const char* top, const std::string* parentId, int depth) {
        auto where = [&] { return parentId ? "entity '" + *parentId + "': child" : std::string(top); };
        if (!j.object) return fail(where(), "an entity must be a JSON object");
        if (depth > kMaxEntityNesting)
            return fail(where(), "entities nest more than " + std::to_string(kMaxEntityNesting) + " deep");
        json* member[KeyCount] = {};
        const std::string* unknown = nullptr;
        for (auto& [key, value] : j.members) {
            const int k = keyOf(key);
            if (k >= 0) member[k] = &value;
            else if (!unknown || key < *unknown) unknown = &key;
        }

        std::string id;
        if (const json* v = member[Id]) {
            if (!v->is_string() || !isValidId(v->get_ref<const std::string&>()))
                return fail(where(), "\"id\" must be a non-empty string without '/', '#', '@', '~' or spaces");
            id = v->get_ref<const std::string&>();
        } else {
            id = '_' + std::to_string(++autoId);
        }
        auto here = [&] { return "entity '" + id + "'"; };
        if (!ids.insert(id).second) return fail(here(), "duplicate id");
        if (unknown) return fail(here(), "unknown entity key \"" + *unknown + "\"");

        if (const json* t = member[Template]) {
            if (!includeTemplate(*t, id, out, here())) return false;
            if (depth - 1 + height(out) > kMaxEntityNesting)
                return fail(here() + ": template", "its entities would nest more than " +
                                                       std::to_string(kMaxEntityNesting) + " deep here");
        } else {
            out = EntityDef{};
            out.id = out.localId = id;
            out.file = file;
        }
        if (json* v = member[Tag]; v && !readString(*v, out.tag)) return fail(here() + ": tag", "expected a string");
        if (json* v = member[Layer]; v && !readString(*v, out.layer)) return fail(here() + ": layer", "expected a layer name");
        if (json* v = member[Active]; v && !readBool(*v, out.active)) return fail(here() + ": active", "expected true or false");
        if (json* v = member[Persistent]; v && !readBool(*v, out.persistent))
            return fail(here() + ": persistent", "expected true or false");
        if (json* v = member[Position]; v && !readVec3(*v, out.position))
            return fail(here() + ": position", std::string("expected [x, y] or [x, y, z] ") + kNumbersInRange + ", got " + shown(*v));
        if (json* v = member[Rotation]; v && !readFloat(*v, out.rotation))
            return fail(here() + ": rotation", "expected a number of degrees from -1000000 to 1000000, got " + shown(*v));
        if (json* v = member[Scale]; v && !readScale(*v, out.scale))
            return fail(here() + ": scale",
                        std::string("expected a number, [x, y] or [x, y, z] ") + kNumbersInRange + ", got " + shown(*v));
        if (json* v = member[Parent]) {
            if (!v->is_string() || v->get_ref<const std::string&>().rfind('#', 0) != 0)
                return fail(here() + ": parent", "expected \"#id\"");
            out.parentRef = std::move(v->get_ref<std::string&>());
        }
        if (j.components) {
            if (out.components.empty()) {
                out.components.reserve(j.components->size());
                for (RawComponent& c : *j.components) out.components.push_back(std::move(c.def));
            } else {
                for (RawComponent& c : *j.components) out.components.push_back(std::move(c.def));
            }
            // What was wrong with a component is said in its order (its definition is not used then).
            for (size_t i = 0; i < j.components->size(); ++i) {
                const RawComponent& c = (*j.components)[i];
                if (c.problem == RawComponent::Problem::None) continue;
                const std::string at = here() + ": components[" + std::to_string(i) + "]";
                if (c.problem == RawComponent::Problem::NoType)
                    return fail(at, "a component must be an object with a \"type\" string");
                return fail(at + ": " + out.components[out.components.size() - j.components->size() + i].type + ".enabled",
                            "expected true or false");
            }
        } else if (member[Components]) {
            return fail(here() + ": components", "expected a list");
        }
        if (j.children) {
            out.children.reserve(out.children.size() + j.children->size());
            for (auto& c : *j.children) {
                EntityDef kid;
                if (!entity(*c, kid, top, &id, depth + 1)) return false;
                out.children.push_back(std::move(kid));
            }
        } else if (member[Children]) {
            return fail(here() + ": children", "expected a list");
        }
        if (const json* o = member[Overrides]; o && !applyOverrides(*o, out, here())) return false;
        return true;
    }

    // Prefixes every id of an included tree so two copies of one template never clash.
    static void rescope(EntityDef& d, const std::string& prefix, bool root, const std::string& instanceId) {
        d.id = root ? instanceId : prefix + d.id;
        d.scope = prefix + d.scope;
        if (!d.parentRef.empty()) d.parentRef = "#" + prefix + d.parentRef.substr(1);
        for (auto& c : d.children) rescope(c, prefix, false, instanceId);
    }

    bool includeTemplate(const json& t, const std::string& id, EntityDef& out, const std::string& here) {
        if (!includes) return fail(here + ": template", "templates cannot be included here");
        if (!t.is_string() || t.get_ref<const std::string&>().rfind('@', 0) != 0)
            return fail(here + ": template", "expected \"@name\" (a file in assets/templates/)");
        std::string err;
        TemplateRef ref = includes->templateNamed(t.get_ref<const std::string&>().substr(1), &err);
        if (!ref) return fail(here + ": template", err);
        out = *ref.def;
        rescope(out, id + ".", true, id);
        return true;
    }

    // Levels of entities in the tree under (and with) `d`.
    static int height(const EntityDef& d) {
        int below = 0;
        for (const auto& c : d.children) below = std::max(below, height(c));
        return below + 1;
    }

    static EntityDef* findLocal(EntityDef& d, const std::string& fullId) {
        if (d.id == fullId) return &d;
        for (auto& c : d.children)
            if (EntityDef* f = findLocal(c, fullId)) return f;
        return nullptr;
    }

    // "overrides": {"#child/Type": {"field": value}} changes fields of what a template brought.
    bool applyOverrides(const json& o, EntityDef& root, const std::string& here) {
        if (!o.is_object()) return fail(here + ": overrides", "expected an object");
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            const std::string where = here + ": overrides \"" + key + "\"";
            size_t slash = key.find('/');
            if (key.empty() || key[0] != '#' || slash == std::string::npos)
                return fail(where, "expected \"#child/Type\" or \"#/Type\" for the entity itself");
            std::string local = key.substr(1, slash - 1), type = key.substr(slash + 1);
            EntityDef* target = local.empty() ? &root : findLocal(root, root.id + "." + local);
            if (!target) return fail(where, "the template has no entity '" + local + "'");
            if (!it->is_object()) return fail(where, "expected an object of field values");
            ComponentDef* comp = nullptr;
            for (auto& c : target->components)
                if (c.type == type) comp = &c;
            if (!comp) return fail(where, "entity '" + target->id + "' has no " + type);
            for (auto f = it->begin(); f != it->end(); ++f) {
                if (f.key() == "enabled") {
                    if (!f->is_boolean()) return fail(where + ": enabled", "expected true or false");
                    comp->enabled = f->get<bool>();
                }
                comp->fields.set(f.key(), *f);
            }
        }
        return true;
    }
};

}  // namespace

bool parseSceneDocument(const std::string& text, const std::string& file, SceneDef& out, std::string* error,
                        Content* includes) {
    RawEntity doc;
    DocumentReader reader(doc, true);
    if (!readJsonEvents(text, file, reader, error)) return false;
    auto refuse = [&](const std::string& what) {
        if (error) *error = file + ": " + what;
        return false;
    };
    if (!doc.object) return refuse("a scene must be a JSON object with an \"entities\" list");
    const std::string* unknown = nullptr;
    for (const auto& [key, value] : doc.members)
        if (key != "entities" && key != "comment" && key != "name" && (!unknown || key < *unknown)) unknown = &key;
    if (unknown) return refuse("unknown scene key \"" + *unknown + "\"");
    if (!doc.children) return refuse("a scene needs an \"entities\" list");
    Parser p{file, includes, {}, {}, 0};
    p.ids.reserve(2 * doc.children->size());
    out.file = file;
    out.entities.reserve(doc.children->size());
    for (auto& e : *doc.children) {
        EntityDef d;
        if (!p.entity(*e, d, "entity", nullptr, 1)) {
            if (error) *error = p.error;
            return false;
        }
        out.entities.push_back(std::move(d));
    }
    return true;
}

bool parseTemplateDocument(const std::string& text, const std::string& file, EntityDef& out, std::string* error,
                           Content* includes) {
    RawEntity doc;
    DocumentReader reader(doc, false);
    if (!readJsonEvents(text, file, reader, error)) return false;
    Parser p{file, includes, {}, {}, 0};
    if (!p.entity(doc, out, "template", nullptr, 1)) {
        if (error) *error = p.error;
        return false;
    }
    return true;
}

}  // namespace rs
