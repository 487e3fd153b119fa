#pragma once
// A small scene around one trigger area at the origin: a weightless ball to the
// left that a test moves in and out, the area with the trigger under test, and
// whatever else the test adds.

#include <string>
#include <vector>

#include "support/TestGame.h"

namespace triggertest {

using rs::test::TestGame;

// `trigger` is the trigger's component ({"type": ...}); `entities` start with a comma.
inline std::string triggerScene(const std::string& trigger, const std::string& entities = "") {
    return R"({"entities":[
        {"id":"ball","tag":"p","position":[-4,0],"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5}]},
        {"id":"area","layer":"Trigger","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2]},)" +
           trigger + "]}" + entities + "]}";
}

// A weightless body with a tag, for what other than the ball reaches an area.
inline std::string body(const std::string& id, const std::string& tag, float x, float y) {
    return R"(,{"id":")" + id + R"(","tag":")" + tag + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) +
           R"(],"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5}]})";
}

// The trace lines that hold `part` (" warning ", "#gate zlag=1").
inline std::vector<std::string> traced(TestGame& tg, const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& line : tg->trace().lines())
        if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

inline void moveTo(TestGame& tg, const std::string& id, float x, float y) {
    tg.byId(id)->transform().setPosition({x, y, 0});
    tg.seconds(0.1);
}
inline void enter(TestGame& tg) { moveTo(tg, "ball", 0, 0); }
inline void leave(TestGame& tg) { moveTo(tg, "ball", -4, 0); }

}  // namespace triggertest
