// Arbitrary bytes as assets/settings.json: refused whole, or a game runs on them. The game
// builds a body on every layer the settings name, lets it fall under their gravity onto a
// floor, and asks for every link they list (nothing is opened while fuzzing).

#include <nlohmann/json.hpp>

#include "Fuzz.h"
#include "platform/data/Content.h"
#include "platform/services/Links.h"

namespace {

// One falling ball and one floor per layer; names are written by the JSON library, so any
// layer name stays a string.
std::string sceneOnLayers(const rs::Settings& s) {
    nlohmann::json entities = nlohmann::json::array();
    for (size_t i = 0; i < s.layers.size(); ++i) {
        const float x = float(i) * 3;
        entities.push_back({{"layer", s.layers[i]},
                            {"position", {x, 2}},
                            {"components", {{{"type", "RigidBody"}}, {{"type", "CircleCollider"}, {"radius", 0.5}}}}});
        entities.push_back({{"layer", s.layers[i]},
                            {"position", {x, 0}},
                            {"components", {{{"type", "BoxCollider"}, {"size", {2, 0.5}}}}}});
    }
    return nlohmann::json{{"entities", entities}}.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rs::Settings settings;
    std::string error;
    if (!rs::Content::parseSettings(rs::fuzz::text(data, size), "settings.json", settings, &error)) return 0;
    rs::fuzz::FuzzGame g(&settings);
    rs::Content::Built built = g->content().buildSceneText(sceneOnLayers(settings), "layers.json");
    rs::fuzz::require(built.ok, "every layer the settings accept can be used in a scene");
    g->makeLive(built.roots);
    built.roots.clear();
    for (const auto& [name, address] : settings.links) rs::links(g.game()).open(name);
    g.frames(3);
    g.destroyAll();
    return 0;
}
