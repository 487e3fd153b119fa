/*
 * Reads the rule book from JSON, checks its rows against the registered behaviours, and inspects
 * component fields through reflection. Loading checks only the shape of the file; whether the
 * named behaviours and fields exist is settled later by mistakes(), which needs a registry. Both
 * fieldState() and spawnedTags() hand a small visitor to the component's reflect() and return what
 * it gathered.
 */
#include "app/levels/RuleBook.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"
#include "platform/data/EntityDef.h"
#include "platform/data/Registry.h"

namespace levels {

namespace {

using nlohmann::json;

// A missing key is fine and leaves out as it was. False means the value is no array or holds
// something other than a string; strings read before the bad one stay in out.
bool stringList(const json& j, const char* key, std::vector<std::string>& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) return false;
    for (const json& s : j[key]) {
        if (!s.is_string()) return false;
        out.push_back(s.get<std::string>());
    }
    return true;
}

// reflect() calls field() with a member's name and value, and the overload picked by the value's
// type decides whether the field can be empty. Only the member whose name equals name_ touches
// state, so an unknown name leaves all three flags false.
class FieldProbe final : public rs::Reflect {
public:
    FieldProbe(rs::Object* self, const std::string& name) : Reflect(self), name_(name) {}
    FieldState state;

protected:
    void plain(const char* n) {
        // These types have no empty value, so zero or false still counts as filled.
        if (name_ == n) state = {true, false, true};
    }
    void fillable(const char* n, bool filled) {
        if (name_ == n) state = {true, true, filled};
    }
    void field(const char* n, bool&) override { plain(n); }
    void field(const char* n, int32_t&) override { plain(n); }
    void field(const char* n, float&) override { plain(n); }
    void field(const char* n, rs::Vec2&) override { plain(n); }
    void field(const char* n, rs::Vec3&) override { plain(n); }
    void field(const char* n, rs::Color&) override { plain(n); }
    void field(const char* n, rs::EnumSlot&) override { plain(n); }
    void field(const char* n, std::string& v) override { fillable(n, !v.empty()); }
    // A mask counts as filled once at least one layer bit is set.
    void field(const char* n, rs::LayerMask& v) override { fillable(n, v.bits != 0); }
    void field(const char* n, rs::TemplateRef& v) override { fillable(n, bool(v)); }
    void field(const char* n, rs::ClipRef& v) override { fillable(n, bool(v)); }
    void field(const char* n, rs::RefSlot& v) override { fillable(n, v.current() != nullptr); }
    void field(const char* n, rs::ListSlot& v) override { fillable(n, v.size() > 0); }

private:
    // Held by reference, so the string passed in must outlive the probe, as the parameter of
    // fieldState() does.
    const std::string& name_;
};

// Collects the tags of the templates a component's fields name, their children's too.
class TemplateTags final : public rs::Reflect {
public:
    explicit TemplateTags(rs::Object* self) : Reflect(self) {}
    std::set<std::string> tags;

protected:
    void field(const char*, rs::TemplateRef& v) override {
        // A field that names no template has a null def and adds nothing.
        if (v.def) add(*v.def);
    }

private:
    // Goes down through the children at every depth, and the set folds repeated tags into one.
    // Templates named by components inside the template are not followed.
    void add(const rs::EntityDef& def) {
        if (!def.tag.empty()) tags.insert(def.tag);
        for (const rs::EntityDef& child : def.children) add(child);
    }
};

}  // namespace

std::set<std::string> spawnedTags(rs::Component& c) {
    TemplateTags collect(&c);
    c.reflect(collect);
    return collect.tags;
}

FieldState fieldState(rs::Component& c, const std::string& field) {
    FieldProbe probe(&c, field);
    c.reflect(probe);
    return probe.state;
}

// Rows go into out as they pass, without clearing it first, so after a failure out still holds the
// rows read before the bad entry.
bool RuleBook::load(const std::string& path, RuleBook& out, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what;
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read");
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    if (!doc.contains("behaviours") || !doc["behaviours"].is_object()) return fail("needs a \"behaviours\" object");
    for (const auto& [name, row] : doc["behaviours"].items()) {
        const std::string where = "behaviours." + name;
        if (!row.is_object()) return fail(where + ": expected an object");
        // Refusing unknown keys makes a misspelt "tag" an error instead of a requirement that is
        // silently never checked.
        for (const auto& [key, value] : row.items())
            if (key != "kind" && key != "set" && key != "tags" && key != "patrol")
                return fail(where + ": unknown key \"" + key + "\" (kind, set, tags, patrol)");
        // Filled locally and moved into the map only at the end, so a row that fails halfway is
        // not stored.
        BehaviourNeeds needs;
        if (!row.contains("kind") || !row["kind"].is_string()) return fail(where + ": needs a \"kind\" string");
        needs.kind = row["kind"].get<std::string>();
        if (!stringList(row, "set", needs.set)) return fail(where + ".set: expected a list of field names");
        if (!stringList(row, "tags", needs.tags)) return fail(where + ".tags: expected a list of tags");
        if (row.contains("patrol")) {
            if (!row["patrol"].is_boolean()) return fail(where + ".patrol: expected true or false");
            needs.patrol = row["patrol"].get<bool>();
        }
        out.behaviours[name] = std::move(needs);
    }
    if (doc.contains("fewerStarPickups")) {
        const json& fewer = doc["fewerStarPickups"];
        if (!fewer.is_object()) return fail("fewerStarPickups: expected an object");
        for (const auto& [scene, n] : fewer.items()) {
            // The "comment" entry is free text among the scene names and may hold a value of any
            // type.
            if (scene == "comment") continue;
            // The type test comes first because get<int>() throws on a string. 0 and 14 pass; -1,
            // 15 and 3.0 fail, the last being a floating-point value.
            if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() >= 15)
                return fail("fewerStarPickups." + scene + ": expected a number of pickups from 0 to 14");
            out.fewerStarPickups[scene] = n.get<int>();
        }
    }
    return true;
}

// Gathers every mistake instead of stopping at the first. Only the behaviour names and their "set"
// lists are compared with the registry; kind, tags and patrol are not looked at.
std::vector<std::string> RuleBook::mistakes(const rs::Registry& registry) const {
    std::vector<std::string> out;
    for (const auto& [name, needs] : behaviours) {
        const rs::TypeInfo* type = registry.find(name);
        if (!type || !type->behaviour) {
            out.push_back("behaviours." + name + ": no behaviour of that name is registered");
            continue;
        }
        // Fields can be listed only from a live component, so a fresh one is made. Its values
        // don't matter: found and fillable are read, filled is not.
        auto instance = registry.create(*type);
        for (const std::string& field : needs.set) {
            const FieldState s = fieldState(*instance, field);
            if (!s.found)
                out.push_back("behaviours." + name + ".set: " + name + " has no field \"" + field + "\"");
            else if (!s.fillable)
                out.push_back("behaviours." + name + ".set: \"" + field + "\" is a number, flag or vector; it always has a value");
        }
    }
    return out;
}

}  // namespace levels
