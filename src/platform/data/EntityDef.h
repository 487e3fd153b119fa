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

// A component's fields in the order its document gives them, each name once (of a name given
// twice, the last stands, as in any JSON object). Components have a handful of fields: they
// are looked up by a walk, which starts where a reader expects the name (a declaration asks for
// its fields mostly in the order documents give them, so a component of hundreds of fields is
// read in one pass instead of one walk per field).
class FieldList {
public:
    using Item = std::pair<std::string, nlohmann::json>;
    const nlohmann::json* find(std::string_view name) const {
        const size_t i = indexOf(name);
        return i == npos ? nullptr : &items_[i].second;
    }
    size_t indexOf(std::string_view name, size_t from = 0) const {
        const size_t n = items_.size();
        if (from > n) from = n;
        for (size_t i = from; i < n; ++i)
            if (items_[i].first == name) return i;
        for (size_t i = 0; i < from; ++i)
            if (items_[i].first == name) return i;
        return npos;
    }
    void set(const std::string& name, nlohmann::json value) {
        if (const size_t i = indexOf(name); i != npos)
            items_[i].second = std::move(value);
        else
            items_.emplace_back(name, std::move(value));
    }
    // Takes fields whose names are each given once.
    void assign(std::vector<Item> items) { items_ = std::move(items); }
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
