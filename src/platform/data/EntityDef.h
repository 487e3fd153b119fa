#pragma once
// Parsed scene and template documents: plain definitions, built into live
// entities by the Content builder. Only data/*.cpp include this (it brings JSON).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace rs {

struct ComponentDef {
    std::string type;
    nlohmann::json fields;  // the document object minus "type" and "enabled"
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
