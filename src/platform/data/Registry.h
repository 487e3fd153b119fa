#pragma once
// Every component and behaviour type a document may name, by exact class name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

namespace rs {

struct TypeInfo {
    std::string name;
    bool behaviour = false;
    bool listed = true;  // false for types that tests register for themselves
    std::string family;  // the first member's name for a member of a family, else empty
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
};

class Registry {
public:
    template <class T>
    const TypeInfo& add(const std::string& name, bool listed = true) {
        static_assert(std::is_base_of_v<Component, T>);
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->behaviour = std::is_base_of_v<Behaviour, T>;
        info->listed = listed;
        info->type = typeid(T);
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        return insert(std::move(info));
    }

    // Every member of a family, each under its own class name. Taking any `F` keeps
    // `add<Sprite>("Sprite")` from naming Family<Sprite>, which clang instantiates.
    template <class F>
        requires isFamily<F>
    void add(const F& family) {
        using Impl = typename F::Implementation;
        for (const auto& m : family.entries()) {
            auto info = std::make_unique<TypeInfo>();
            info->name = m.name;
            info->behaviour = std::is_base_of_v<Behaviour, Impl>;
            info->family = family.name();
            info->type = m.type;
            info->create = m.create;
            insert(std::move(info));
        }
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    // A new component of the type, tagged with its info.
    std::unique_ptr<Component> create(const TypeInfo& info) const;
    // Sorted by name.
    std::vector<const TypeInfo*> all() const;

private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    // Every component of every document is found by its name: hashed, not searched in order.
    std::unordered_map<std::string_view, const TypeInfo*> named_;
    std::map<std::type_index, const TypeInfo*> byType_;
};

// A readable type name for a field, for --list-behaviours and messages.
std::string describeFields(const Registry& registry, Component& instance);

}  // namespace rs
