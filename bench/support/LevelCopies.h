#pragma once
// A level with its content laid out several times side by side: the shipped level as it is
// (its manager, HUD and characters once) and copies of everything else (ground, pickups,
// enemies, markers, scenery), each copy shifted along x. The copies go into a template of
// their own, so every copy keeps its ids and references apart ("copy3.z1").
//
// The files live in a temporary assets folder beside the real one (links to everything but
// the scene and the template written here); the folder goes with the object.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace rs::bench {

class LevelCopies {
public:
    // `copies` of the content of `scene`, `spacing` units apart; `movers` false leaves the
    // enemies out of the copies after the first (what is left never moves by itself).
    LevelCopies(const std::string& scene, int copies, bool movers = true, float spacing = 300) {
        namespace fs = std::filesystem;
        const fs::path real = RS_SOURCE_DIR "/assets";
        std::string dir = (fs::temp_directory_path() / "rollstomp-copies-XXXXXX").string();
        if (!mkdtemp(dir.data())) return;
        dir_ = dir;
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "templates" && entry.path().filename() != "scenes")
                fs::create_symlink(entry.path(), dir_ / entry.path().filename());
        fs::create_directory(dir_ / "templates");
        for (const auto& entry : fs::directory_iterator(real / "templates"))
            fs::create_symlink(entry.path(), dir_ / "templates" / entry.path().filename());
        fs::create_directory(dir_ / "scenes");

        nlohmann::json level;
        std::ifstream(real / "scenes" / (scene + ".json")) >> level;
        nlohmann::json base = nlohmann::json::array(), content = nlohmann::json::array(), still = nlohmann::json::array();
        for (auto& e : level["entities"]) {
            const std::string t = e.value("template", "");
            if (t == "@levelbase" || t == "@characters") {
                base.push_back(e);
                continue;
            }
            content.push_back(e);
            if (t.rfind("@zombie", 0) != 0) still.push_back(e);
        }
        auto write = [&](const std::string& name, const nlohmann::json& children) {
            std::ofstream(dir_ / "templates" / (name + ".json")) << nlohmann::json{{"id", name}, {"children", children}}.dump();
        };
        write("content-all", content);
        write("content-still", still);
        nlohmann::json entities = base;
        for (int i = 0; i < copies; ++i)
            entities.push_back({{"id", "copy" + std::to_string(i)},
                                {"template", i == 0 || movers ? "@content-all" : "@content-still"},
                                {"position", {spacing * float(i), 0}}});
        std::ofstream(dir_ / "scenes" / "copies.json") << nlohmann::json{{"entities", entities}}.dump();
    }
    ~LevelCopies() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    LevelCopies(const LevelCopies&) = delete;
    LevelCopies& operator=(const LevelCopies&) = delete;

    // The assets folder to give the game; its scene "copies" is the level laid out.
    std::string assets() const { return dir_.string(); }
    static constexpr const char* kScene = "copies";

private:
    std::filesystem::path dir_;
};

}  // namespace rs::bench
