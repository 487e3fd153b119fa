#pragma once
// The level of tests/fixtures/play/manager-level.json around the level manager,
// with helpers to reach its parts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Game.h"
#include "platform/services/Ads.h"
#include "play/GameManger.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

namespace rs::test {

// Loads the fixture level with this `levelnumber` and `isskip`; the scene's start has run on return.
inline void loadManagerLevel(TestGame& tg, const std::string& levelnumber = "level3", bool isskip = false) {
    std::ifstream in(RS_FIXTURES "/play/manager-level.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string json = ss.str();
    auto replace = [&json](const std::string& from, const std::string& to) {
        const size_t at = json.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        json.replace(at, from.size(), to);
    };
    replace(R"("levelnumber": "level3")", R"("levelnumber": ")" + levelnumber + R"(")");
    if (isskip) replace(R"("isskip": false)", R"("isskip": true)");
    std::string error;
    ASSERT_TRUE(tg.load(json, &error, "manager-level")) << error;
    tg.frames(1);
}

inline GameManger& manager(TestGame& tg) { return *tg.get<GameManger>("gm"); }

inline int pstate(TestGame& tg, const std::string& ball = "c1") {
    return tg.get<rs::Animator>(ball)->getInteger("pstate");
}

inline bool shown(TestGame& tg, const std::string& id) {
    Entity* e = tg.byId(id);
    return e && e->activeSelf();
}

inline int adCount(TestGame& tg, const std::string& request) { return rs::ads(tg.game()).count(request); }

// Whether a load of this scene was carried out or attempted (the fixture world has few scenes).
inline bool sceneLoadTried(TestGame& tg, const std::string& name) {
    for (const auto& line : tg->trace().lines()) {
        for (const char* kind : {" scene ", " scene-failed "}) {
            const std::string tail = std::string(kind) + name;
            if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        }
    }
    return false;
}

// Scene loads carried out or attempted so far.
inline int sceneLoads(TestGame& tg) {
    int n = 0;
    for (const auto& line : tg->trace().lines()) {
        const size_t kind = line.find(' ') + 1;
        n += line.compare(kind, 6, "scene ") == 0 || line.compare(kind, 13, "scene-failed ") == 0;
    }
    return n;
}

inline int countLines(TestGame& tg, const std::string& text) {
    int n = 0;
    for (const auto& line : tg->trace().lines()) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace rs::test

namespace rs::test {

inline int sounds(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

}  // namespace rs::test
