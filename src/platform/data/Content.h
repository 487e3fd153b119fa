#pragma once
// Scene and template documents: finding them, parsing them, and building
// live entities from them. Every error names the file, the entity and the field.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/core/TemplateRef.h"

namespace rs {

class Entity;
class Game;
struct EntityDef;
struct SceneDef;
class Prototype;

class Content {
public:
    explicit Content(Game& game);
    ~Content();

    struct Built {
        bool ok = false;
        std::string error;
        std::vector<Entity*> roots;  // not live yet
        std::string name, path;
        int buildIndex = -1;
    };

    bool loadSettings(Settings& out, std::string* error);
    // A name means assets/scenes/NAME.json; a value with '/' or ending in .json is a path.
    std::string scenePath(const std::string& nameOrPath) const;
    std::string buildListPath() const;
    std::string sceneAt(int buildIndex);
    int buildIndexOf(const std::string& sceneName);

    Built buildScene(const std::string& nameOrPath);
    // The same from a document already in memory; `path` names it in messages.
    Built buildSceneText(const std::string& text, const std::string& path);
    // A copy of a template (from its prototype, made at the first spawn), not live yet.
    Built instantiate(const TemplateRef& t, Entity* parent);
    // A copy of a live entity tree as it is now, not live yet.
    Built copy(Entity& original, Entity* parent);
    std::shared_ptr<const Prototype> prototypeOf(const TemplateRef& t, std::string& error);
    // A template file assets/templates/NAME.json, cached after the first load.
    TemplateRef templateNamed(const std::string& name, std::string* error);
    // Names of the synthesized sound clips (empty when the catalogue is absent).
    bool clipExists(const std::string& name);

    // Parses a document without building it (the fuzz target and tools use this).
    static bool parseScene(const std::string& text, const std::string& file, SceneDef& out, std::string* error,
                           Content* includes);

    struct Builder;  // one build of a document or template

private:
    bool loadBuildList();
    std::shared_ptr<const EntityDef> loadTemplateFile(const std::string& name, std::string* error);

    Game& game_;
    std::map<std::string, TemplateRef> templates_;
    std::vector<std::string> buildList_;
    bool buildListLoaded_ = false;
    std::vector<std::string> clips_;
    bool clipsLoaded_ = false;
    std::map<std::string, int> spawnCounters_;
};

}  // namespace rs
