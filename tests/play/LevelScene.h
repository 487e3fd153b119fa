#pragma once
// A small level around the behaviour under test: the level manager (with a
// star bar, its sounds and the pause menu's restart), the ball, and the
// entities the test adds.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "support/TestGame.h"

namespace rs::test::levelscene {

// `entities`: further entity objects, comma-separated, as they go into the scene's list.
inline std::string levelScene(const std::string& entities, const std::string& managerFields = "") {
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[
            {"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level3","starfill":"#bar","checkpointfx":"checkpoint",
             "star":"starsound","complete":"complete","die":"die")" +
           managerFields + R"(},
            {"type":"UIManager1"}]},
        {"id":"bar","components":[{"type":"Image","fillAmount":0}]},
        {"id":"ball","tag":"p","components":[{"type":"Animator"}]})" +
           (entities.empty() ? "" : "," + entities) + "]}";
}

// A contact of `kind` reported to `subject` by `other`, as physics delivers it.
inline void touch(TestGame& tg, const std::string& subject, const std::string& other,
                  Entity::Contact kind = Entity::Contact::TriggerEnter) {
    Entity* a = tg.byId(subject);
    Entity* b = tg.byId(other);
    ASSERT_TRUE(a && b) << subject << " or " << other << " is missing";
    a->deliverContact(kind, *b);
}

// How many one-shot sounds of this clip were played.
inline int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

inline bool traced(TestGame& tg, const std::string& text) {
    for (const auto& line : tg->trace().lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace rs::test::levelscene
