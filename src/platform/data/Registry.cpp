/*
 * Owns one TypeInfo for each registered name and finds it again by name or by C++ type. byName_
 * holds the records, while named_ and byType_ only point into them, so the three maps must change
 * together. The second half turns a component's reflect() calls into one line of text, looking up
 * referenced types in the same registry.
 */
#include "platform/data/Registry.h"

#include <stdexcept>

#include "platform/core/Reflect.h"

namespace rs {

const TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
    auto [it, fresh] = byName_.try_emplace(info->name, nullptr);
    if (!fresh) throw std::logic_error("type registered twice: " + info->name);
    it->second = std::move(info);
    // The key is a view of the name inside the heap-held TypeInfo, not of the parameter: it stays
    // valid as long as the record lives and its name is unchanged.
    named_.emplace(it->second->name, it->second.get());
    // emplace keeps an existing entry, so a C++ type added under two names is found by type as the
    // first.
    byType_.emplace(it->second->type, it->second.get());
    return *it->second;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(const TypeInfo& info) const {
    auto c = info.create();
    // The component keeps a plain pointer to the registry's record, which is valid only while the
    // registry lives.
    c->type_ = &info;
    return c;
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

namespace {

class Describer final : public Reflect {
public:
    Describer(const Registry& reg, Object* self) : Reflect(self), reg_(reg) {}
    std::string fields, ops, lastType;

protected:
    void add(const char* n, const std::string& type) {
        lastType = type;
        if (!*n) return;  // a list element being described
        if (!fields.empty()) fields += ' ';
        fields += n;
        fields += ':';
        fields += type;
    }
    void field(const char* n, bool&) override { add(n, "bool"); }
    void field(const char* n, int32_t&) override { add(n, "int"); }
    void field(const char* n, float&) override { add(n, "float"); }
    void field(const char* n, std::string&) override { add(n, "string"); }
    void field(const char* n, Vec2&) override { add(n, "vec2"); }
    void field(const char* n, Vec3&) override { add(n, "vec3"); }
    void field(const char* n, Color&) override { add(n, "color"); }
    void field(const char* n, LayerMask&) override { add(n, "layers"); }
    void field(const char* n, TemplateRef&) override { add(n, "template"); }
    void field(const char* n, ClipRef&) override { add(n, "clip"); }
    void field(const char* n, Binding&) override { add(n, "binding"); }
    void field(const char* n, RefSlot& s) override {
        std::string t = "Entity";
        if (s.target() != std::type_index(typeid(Entity))) {
            const TypeInfo* info = reg_.find(s.target());
            // A target type with no record of its own, such as a common base class, is shown as
            // plain Component.
            t = info ? info->name : "Component";
        }
        add(n, "ref<" + t + ">");
    }
    void field(const char* n, ListSlot& s) override {
        // Describing the element may append to fields; restoring the text leaves only lastType, so
        // an int element of a list named path gives path:list<int>.
        std::string saved = fields;
        s.describeElement(*this);
        fields = saved;
        add(n, "list<" + lastType + ">");
    }
    void field(const char* n, EnumSlot& s) override {
        std::string t = "enum(";
        for (size_t i = 0; i < s.names.size(); ++i) {
            if (i) t += '|';
            t += s.names[i];
        }
        add(n, t + ")");
    }
    void operation(const char* n, const std::function<void()>&) override {
        if (!ops.empty()) ops += ' ';
        ops += n;
    }

private:
    const Registry& reg_;
};

}  // namespace

// Calls reflect() on the instance to gather names and types; a dash stands for an empty group, as
// in "fields: speed:float  operations: -".
std::string describeFields(const Registry& registry, Component& instance) {
    Describer d(registry, &instance);
    instance.reflect(d);
    std::string out = "fields: " + (d.fields.empty() ? std::string("-") : d.fields);
    out += "  operations: " + (d.ops.empty() ? std::string("-") : d.ops);
    return out;
}

}  // namespace rs
