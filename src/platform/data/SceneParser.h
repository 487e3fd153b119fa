#pragma once
// Scene and template documents read into definitions in one pass over the text: entities
// and components go straight into their definitions as the reader meets them, and only the
// values of fields are kept as JSON. Every error names the file, the entity and the field.
// Only data/*.cpp include this (it brings JSON).

#include <string>

#include "platform/data/EntityDef.h"

namespace rs {

class Content;

// An entity id: not empty, without '/', '#', '@', '~' or white space.
bool isValidId(const std::string& id);

// A scene: {"entities": [...]}. Templates it includes ("template": "@name") come from
// `includes`; with none they are refused (fuzzing, tools).
bool parseSceneDocument(const std::string& text, const std::string& file, SceneDef& out, std::string* error,
                        Content* includes);
// A template: one entity, with its children.
bool parseTemplateDocument(const std::string& text, const std::string& file, EntityDef& out, std::string* error,
                           Content* includes);

}  // namespace rs
