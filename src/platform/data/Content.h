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

// A scene or template name: its file in assets/scenes/ or assets/templates/ without
// ".json". Only the command line's --scene may be a path.
bool isDocumentName(const std::string& name);
inline constexpr const char* kDocumentNameRule =
    "a file name without .json: no '/', '#', '@', '~' or spaces, not starting with '.'";

// Entities nest at most this deep, counting children, included templates and parents.
inline constexpr int kMaxEntityNesting = 32;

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

    // The files read at start. A missing file means the defaults (no build list, every
    // clip name allowed); a wrong one is refused whole and `out` keeps what it held.
    static bool readSettings(const std::string& path, Settings& out, std::string* error);
    static bool readBuildList(const std::string& path, std::vector<std::string>& out, std::string* error);
    // The same from a document already in memory; `file` names it in messages.
    static bool parseSettings(const std::string& text, const std::string& file, Settings& out, std::string* error);
    static bool parseBuildList(const std::string& text, const std::string& file, std::vector<std::string>& out,
                               std::string* error);

    bool loadSettings(Settings& out, std::string* error);
    // On the command line a value with '/' or ending in .json is a path, anything else a name.
    static bool isScenePath(const std::string& nameOrPath);
    std::string scenePath(const std::string& name) const;  // assets/scenes/NAME.json
    std::string buildListPath() const;
    std::string sceneAt(int buildIndex);
    int buildIndexOf(const std::string& sceneName);

    // A scene by name; anything that is not a name is refused.
    Built buildScene(const std::string& name);
    // A scene file by path (the command line's --scene); `asked` names it in messages.
    Built buildSceneFile(const std::string& path, const std::string& asked = "");
    // The same from a document already in memory; `path` names it in messages.
    Built buildSceneText(const std::string& text, const std::string& path);
    // A copy of a template (from its prototype, made at the first spawn), not live yet.
    Built instantiate(const TemplateRef& t, Entity* parent);
    // A copy of a live entity tree as it is now, not live yet.
    Built copy(Entity& original, Entity* parent);
    std::shared_ptr<const Prototype> prototypeOf(const TemplateRef& t, std::string& error);
    // A template file assets/templates/NAME.json, cached after the first load.
    TemplateRef templateNamed(const std::string& name, std::string* error);
    // A template document already in memory (its includes are read from assets/templates/).
    std::shared_ptr<const EntityDef> parseTemplate(const std::string& text, const std::string& file,
                                                   std::string* error);
    // Names of the synthesized sound clips (empty when the catalogue is absent).
    bool clipExists(const std::string& name);

    // What this game has read of the shipped files, to hand to another game of the same
    // process so it need not read them again (the fuzz targets make a game per input).
    // Definitions are immutable; each adopted template gets a prototype slot of its own.
    struct ReadFiles {
        std::map<std::string, std::shared_ptr<const EntityDef>> templates;
        std::vector<std::string> clips;
        bool clipsLoaded = false;
    };
    ReadFiles readFiles() const;
    void adoptReadFiles(const ReadFiles& files);

    // Parses a document without building it (the fuzz target and tools use this).
    static bool parseScene(const std::string& text, const std::string& file, SceneDef& out, std::string* error,
                           Content* includes);

    struct Builder;  // one build of a document or template

private:
    void loadBuildList();
    std::shared_ptr<const EntityDef> loadTemplateFile(const std::string& name, std::string* error);

    Game& game_;
    std::map<std::string, TemplateRef> templates_;
    std::vector<std::string> buildList_;
    bool buildListLoaded_ = false;
    std::vector<std::string> clips_;
    bool clipsLoaded_ = false;
    std::map<std::string, int> spawnCounters_;
    int including_ = 0;  // templates being read inside one another

    // The scenes read last, with the text they were read from: a scene loaded again unchanged
    // (a level restarted, the level selection visited again) is built without reading it again.
    struct ReadScene {
        std::string path, text;
        std::shared_ptr<const SceneDef> def;
    };
    std::vector<ReadScene> readScenes_;  // the one used last at the back
    static constexpr size_t kReadScenes = 4;
    std::shared_ptr<const SceneDef> readScene(const std::string& text, const std::string& path, std::string& error);
};

}  // namespace rs
