/*
 * Reads each start-up document into a local that is dropped again, so only the verdict and the
 * error text leave the function. The first failure returns at once and the documents after it go
 * unread.
 */
#include "app/StartFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/Settings.h"
#include "platform/data/Content.h"
#include "platform/input/InputActionsDocument.h"

namespace fs = std::filesystem;

bool checkStartFiles(const std::string& assetsDir, std::string& error) {
    rs::Settings settings;
    if (!rs::Content::readSettings(assetsDir + "/settings.json", settings, &error)) return false;
    std::vector<std::string> buildList;
    if (!rs::Content::readBuildList(assetsDir + "/scenes/build.json", buildList, &error)) return false;

    std::error_code ec;
    const std::string clips = assetsDir + "/sounds/clips.json";
    rs::ClipLibrary library;
    // A missing clips file passes; one that exists must load.
    if (fs::exists(clips, ec) && !library.load(clips, &error)) return false;

    std::vector<std::string> inputs;
    for (const auto& entry : fs::directory_iterator(assetsDir + "/input", ec))
        if (entry.path().extension() == ".json") inputs.push_back(entry.path().string());
    // Directory order is unspecified, so sorting decides which faulty document is reported first.
    // If the folder cannot be opened, the list is empty and the check passes.
    std::sort(inputs.begin(), inputs.end());
    for (const std::string& path : inputs) {
        rs::InputActionsDocument doc;
        if (!rs::loadInputActions(path, doc, &error)) return false;
    }
    return true;
}
