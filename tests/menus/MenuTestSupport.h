#pragma once
// Helpers for the menu tests: an assets folder in which every scene the menus
// can load exists as an empty stand-in, so a test sees the chosen scene arrive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/data/Registry.h"
#include "platform/services/Ads.h"
#include "platform/services/Links.h"
#include "support/TestGame.h"

namespace menutest {

// Built once per test program, removed at exit.
const std::string& assetsWithMenuScenes();

// Calls an operation by the name a scene's button would use.
inline void press(rs::Component& target, const std::string& op) {
    ASSERT_TRUE(rs::invokeOperation(target, op)) << "no operation " << op;
}

inline const std::vector<std::string>& adRequests(rs::test::TestGame& tg) { return rs::ads(tg.game()).requests(); }

// Keeps the addresses the menus open instead of starting a browser.
struct RecordingOpener final : rs::LinkOpener {
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* out) : opened(out) {}
    bool open(const std::string& url, std::string&) override {
        opened->push_back(url);
        return true;
    }
};

inline void recordLinks(rs::test::TestGame& tg, std::vector<std::string>& out) {
    rs::links(tg.game()).setOpener(std::make_unique<RecordingOpener>(&out));
}

inline bool active(rs::test::TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    return e && e->activeSelf();
}

}  // namespace menutest
