#include "Fuzz.h"

#include <vector>

#include "app/GameTypes.h"
#include "app/Systems.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/services/Links.h"

namespace rs::fuzz {

namespace {

const Registry& registry() {
    static const Registry r = [] {
        Registry made;
        registerAllTypes(made);
        return made;
    }();
    return r;
}

class NoOpener final : public LinkOpener {
public:
    bool open(const std::string&, std::string& error) override {
        error = "links are not opened while fuzzing";
        return false;
    }
};

// The shipped templates and clip names the games of this process have read.
Content::ReadFiles& shippedFiles() {
    static Content::ReadFiles files;
    return files;
}

}  // namespace

FuzzGame::FuzzGame(const Settings* settings) {
    store_.open(":memory:");
    game_ = std::make_unique<Game>(backend_, store_, registry(), GameConfig{kAssets, 1});
    game_->log().setQuiet(true);
    if (settings) game_->settings() = *settings;
    installSystems(*game_);
    links(*game_).setOpener(std::make_unique<NoOpener>());
    game_->content().adoptReadFiles(shippedFiles());
}

FuzzGame::~FuzzGame() {
    // Only shipped files are kept: the template target's own document is parsed from
    // memory and never enters the table of named templates.
    shippedFiles() = game_->content().readFiles();
    game_.reset();
}

void FuzzGame::frames(int n) {
    for (int i = 0; i < n; ++i) game_->frame(1.0 / 30);
}

void FuzzGame::destroyAll() {
    std::vector<Entity*> roots;
    for (const auto& e : game_->scene().entities())
        if (!e->parent()) roots.push_back(e.get());
    for (Entity* e : roots) game_->destroy(e);
    game_->frame(1.0 / 30);
}

}  // namespace rs::fuzz
