#pragma once
// Parsed scene and template documents: plain definitions, built into live
// entities by the Content builder. Only data/*.cpp include this (it brings JSON).

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace rs {

// A component's fields as its document gives them, sorted by name (of a name given twice,
// the last stands, as in any JSON object).
class FieldList {
public:
    using Item = std::pair<std::string, nlohmann::json>;
    const nlohmann::json* find(std::string_view name) const {
        const size_t i = indexOf(name);
        return i == npos ? nullptr : &items_[i].second;
    }
    size_t indexOf(std::string_view name) const {
        auto it = std::lower_bound(items_.begin(), items_.end(), name, [](const Item& a, std::string_view n) { return a.first < n; });
        return it != items_.end() && it->first == name ? size_t(it - items_.begin()) : npos;
    }
    void set(const std::string& name, nlohmann::json value) {
        auto it = std::lower_bound(items_.begin(), items_.end(), name, [](const Item& a, const std::string& n) { return a.first < n; });
        if (it != items_.end() && it->first == name)
            it->second = std::move(value);
        else
            items_.insert(it, {name, std::move(value)});
    }
    // Takes fields already in order of name.
    void assignSorted(std::vector<Item> items) { items_ = std::move(items); }
    size_t size() const { return items_.size(); }
    const Item& operator[](size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    static constexpr size_t npos = size_t(-1);

private:
    std::vector<Item> items_;
};

struct ComponentDef {
    std::string type;
    FieldList fields;  // the document object minus "type" ("enabled" is kept for components that bind it)
    bool enabled = true;
};

struct EntityDef {
    std::string id;         // unique in its document; children of an included template get "instance.child"
    std::string localId;    // the id as written in its own document
    std::string scope;      // "" in a scene; "hud." for what an included template "hud" brought
    std::string file;       // the document it was written in, for messages
    std::string tag;
    std::string layer;      // a layer name, "" for Default
    bool active = true;
    bool persistent = false;
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::string parentRef;  // "#id" from "parent", resolved after everything exists
    std::vector<ComponentDef> components;
    std::vector<EntityDef> children;
};

struct SceneDef {
    std::string file;
    std::vector<EntityDef> entities;
};

}  // namespace rs
