/*
 * Builds a temporary assets folder holding the repository's settings.json and an entity-less scene
 * file for each menu, demo and level name listed, then hands out its path. The folder is made on
 * the first call and deleted when the static object is destroyed at exit.
 */
#include "MenuTestSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace menutest {

namespace {

struct StandInAssets {
    std::string dir;
    StandInAssets() {
        namespace fs = std::filesystem;
        // The process id in the name keeps test programs running side by side from deleting one
        // another's folder.
        dir = (fs::temp_directory_path() / ("rollstomp-menu-assets-" + std::to_string(::getpid()))).string();
        fs::create_directories(dir + "/scenes");
        fs::copy_file(RS_SOURCE_DIR "/assets/settings.json", dir + "/settings.json", fs::copy_options::overwrite_existing);
        std::vector<std::string> names = {"star",   "chselection", "menusence", "newcredit", "TestScene",
                                          "demo16", "demo31",      "demo46",    "clevel121", "clevel122"};
        for (int n = 1; n <= 120; ++n) names.push_back("ilevel" + std::to_string(n));
        for (int k = 1; k <= 24; ++k) names.push_back("hlevel" + std::to_string(k));
        for (const auto& n : names) std::ofstream(dir + "/scenes/" + n + ".json") << R"({"entities": []})";
        std::ofstream(dir + "/scenes/build.json") << R"({"scenes": ["star", "chselection", "menusence"]})";
    }
    ~StandInAssets() {
        std::error_code ec;
        // The error_code overload does not throw on a failed removal, which would end the program
        // inside a destructor.
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

const std::string& assetsWithMenuScenes() {
    static const StandInAssets assets;
    return assets.dir;
}

}  // namespace menutest
