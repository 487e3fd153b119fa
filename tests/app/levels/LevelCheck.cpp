/*
 * Checks one level scene against the rule book and returns each broken rule as a Fault. checkLevel
 * loads the scene and runs a Checker over it twice: on the scene as built, then after a moment of
 * play. The checks pass results on through the Checker's fields: theManager finds the manager that
 * theCharacters and theBackground read, theCharacters sets the start and ball radius for
 * theCheckpoints, and theReferences collects the walkers for thePatrols. The functions at the end
 * gather level names from the build list and the scenes folder.
 */
#include "app/levels/LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "app/levels/Bounds.h"
#include "platform/camera/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "play/GameManger.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

namespace levels {

namespace {

// Group 1 is the prefix and group 2 the number, both read by shippedLevel. The whole name must
// match: "ilevel12" is a level, "ilevel12b" is not.
const std::regex kLevelName(R"((ilevel|hlevel|clevel)([0-9]+))");
const char* const kPickups[] = {"forstar", "forstarpartical", "Copy2D.forstarpartical"};
constexpr int kStarPickups = 15;
constexpr double kStartSeconds = 0.3;  // the manager has chosen the ball, the flags are armed, the signpost stands
constexpr float kGroundGap = 0.3f;     // how far below the ball the ground of a respawn point may lie

// Rounds to two decimals and drops trailing zeros, so 3.14159 reads "3.14" and 2.5 stays "2.5".
std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
    return buf;
}

// An empty string counts as blank. The unsigned char matters because isspace is undefined for
// negative values.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Compares the exact type name, so it finds neither base nor derived types under another name.
bool hasType(const rs::Entity& e, const std::string& type) {
    for (const auto& c : e.components())
        if (c->typeName() == type) return true;
    return false;
}

bool worldText(const rs::Entity& e) { return e.get<rs::Text>() && !rs::canvasOf(e); }

// `e` is `root` or stands somewhere below it.
bool within(const rs::Entity& e, const rs::Entity& root) {
    for (const rs::Entity* up = &e; up; up = up->parent())
        if (up == &root) return true;
    return false;
}

// What a player must see: anything that acts, is touched or moves, and every hint.
// Behaviours of the kind "scenery" (backgrounds, fades) only dress the view.
bool playsAPart(const rs::Entity& e, const RuleBook& book) {
    if (worldText(e)) return true;
    for (const rs::Behaviour* b : e.behaviours()) {
        // A behaviour without a row in the rule book counts as playing a part, so a forgotten row
        // cannot hide an entity from the HUD band check.
        const auto row = book.behaviours.find(b->typeName());
        if (row == book.behaviours.end() || row->second.kind != "scenery") return true;
    }
    for (auto* c : e.getAll<rs::Collider>())
        if (c->isTrigger) return true;
    const auto* body = e.get<rs::RigidBody>();
    return body && body->bodyType != rs::BodyType::Static;
}

// Holds references to the game, level and rule book, which must outlive it. A check that finds a
// fault records it and the others still run, so one pass over a level can report many faults.
struct Checker {
    Checker(rs::test::TestGame& game, const Level& l, const RuleBook& b) : tg(game), level(l), book(b) {}

    rs::test::TestGame& tg;
    const Level& level;
    const RuleBook& book;
    std::vector<Fault> faults;

    GameManger* manager = nullptr;
    // Filled before the start and read after it. Play may remove an entity in between, which a Ref
    // shows as null where a plain pointer would dangle.
    std::vector<std::pair<rs::Ref<rs::Entity>, std::string>> walkers;  // with the behaviour that patrols
    // These defaults stand when the manager is missing or its p1 slot is empty; the radius also
    // stands when p1 has no circle collider.
    float startX = 0, ballRadius = 0.5f;

    // A null entity makes the fault one of the level as a whole, with an empty id.
    void fault(const rs::Entity* e, const char* rule, std::string message) {
        faults.push_back({level.name, e ? e->id() : "", rule, std::move(message)});
    }
    const std::vector<std::unique_ptr<rs::Entity>>& all() { return tg->scene().entities(); }
    // Searches the whole scene, active or not. The pointers hold only while the entities live, so
    // each check asks again instead of keeping the list from before the start.
    std::vector<rs::Entity*> with(const std::string& type) {
        std::vector<rs::Entity*> out;
        for (const auto& e : all())
            if (hasType(*e, type)) out.push_back(e.get());
        return out;
    }
    std::vector<rs::Entity*> tagged(const std::string& tag) {  // active or not
        std::vector<rs::Entity*> out;
        for (const auto& e : all())
            if (e->tag() == tag) out.push_back(e.get());
        return out;
    }

    // ---- on the scene as built, before the manager removes the characters not chosen ----

    void theManager() {
        const auto managers = with("GameManger");
        // With several managers the second is blamed; with none there is no entity to name. Either
        // way manager stays null, and the checks that read its slots return early.
        if (managers.size() != 1) {
            fault(managers.size() > 1 ? managers[1] : nullptr, rule::manager,
                  "the level holds " + std::to_string(managers.size()) + " level managers (GameManger); it needs exactly one");
            return;
        }
        manager = managers[0]->get<GameManger>();
        if (managers[0]->tag() != "GameManger")
            fault(managers[0], rule::manager,
                  "the level manager's entity is tagged \"" + managers[0]->tag() +
                      "\"; behaviours find it by the tag \"GameManger\"");
        // A challenge room is rated under its own name, which leads its exit back to the list.
        if (!level.number && manager->levelnumber != level.name)
            fault(managers[0], rule::number,
                  "GameManger.levelnumber is \"" + manager->levelnumber + "\"; a room of the second list is rated under \"" +
                      level.name + "\", which leads its exit back to the list");
        if (level.number) {
            // Level 7 must carry "level7" here, whatever prefix its scene name has.
            const std::string want = "level" + std::to_string(*level.number);
            if (manager->levelnumber != want)
                fault(managers[0], rule::number,
                      "GameManger.levelnumber is \"" + manager->levelnumber + "\"; level " + std::to_string(*level.number) +
                          " is rated under \"" + want + "\"");
        }
    }

    void theExit() {
        const auto exits = with("mylevelcontrol");
        if (exits.size() != 1)
            fault(exits.size() > 1 ? exits[1] : nullptr, rule::exit,
                  "the level holds " + std::to_string(exits.size()) + " exits (mylevelcontrol); it needs exactly one");
    }

    void theCharacters() {
        if (!manager) return;
        const rs::Ref<rs::Entity>* balls[] = {&manager->p1, &manager->p2, &manager->p3, &manager->p4, &manager->p5, &manager->p6};
        const rs::Ref<rs::Entity>* cams[] = {&manager->cam1, &manager->cam2, &manager->cam3,
                                             &manager->cam4, &manager->cam5, &manager->cam6};
        // An empty slot is no fault here; a filled one must hold the right component and the right
        // tag together. Faults go to the manager's entity, since that is where the wrong reference
        // is set.
        for (int k = 0; k < 6; ++k) {
            const std::string n = std::to_string(k + 1);
            if (rs::Entity* b = balls[k]->get(); b && !(b->get<CatControl>() && b->tag() == "p"))
                fault(&manager->entity(), rule::characters,
                      "GameManger.p" + n + " is '" + b->id() + "', which is not a character (a ball with CatControl, tagged \"p\")");
            if (rs::Entity* c = cams[k]->get(); c && !(c->get<rs::Camera>() && c->tag() == "MainCamera"))
                fault(&manager->entity(), rule::characters,
                      "GameManger.cam" + n + " is '" + c->id() + "', which is not a camera tagged \"MainCamera\"");
        }
        // Read before the start, because the manager removes the characters not chosen and p1 may
        // be among them.
        if (rs::Entity* first = manager->p1.get()) {
            startX = first->transform().position().x;
            if (const auto* shape = first->get<rs::CircleCollider>()) ballRadius = shape->radius;
        }
    }

    void theStars() {
        int n = 0;
        for (const char* kind : kPickups) n += int(with(kind).size());
        const auto fewer = book.fewerStarPickups.find(level.name);
        const int want = fewer == book.fewerStarPickups.end() ? kStarPickups : fewer->second;
        // The count must match exactly, so too many pickups are a fault as well. A level whose
        // entry says 12 needs 12, not "at least 12".
        if (n != want)
            fault(nullptr, rule::stars,
                  "the level holds " + std::to_string(n) + " star pickups; it needs " + std::to_string(want) +
                      (fewer == book.fewerStarPickups.end() ? "" : std::string(" (its entry in ") + kRuleBookFile + ")"));
    }

    // The nearest turn marker ("l" or "r") on one side whose trigger spans the walker's height.
    rs::Entity* nearestMarker(const rs::Entity& walker, const Box& body, bool onLeft) {
        const float x = walker.transform().position().x;
        rs::Entity* best = nullptr;
        // Looks at both tags whichever side is asked for, so a nearer marker with the wrong tag is
        // returned and thePatrols can name it.
        for (const char* tag : {"l", "r"})
            for (rs::Entity* m : tagged(tag)) {
                const float mx = m->transform().position().x;
                // Skips markers on the wrong side or level with the walker, and those no closer
                // than the best so far. For a walker at x 10 looking left, a marker at 7 (distance
                // 3) beats one at 4 (distance 6).
                if ((onLeft ? mx >= x : mx <= x) || (best && std::fabs(mx - x) >= std::fabs(best->transform().position().x - x)))
                    continue;
                for (auto* c : m->getAll<rs::Collider>()) {
                    const Box b = colliderBox(*c);
                    // The heights must truly overlap; edges that merely meet do not count.
                    if (c->isTrigger && b.lo.y < body.hi.y && body.lo.y < b.hi.y) best = m;
                }
            }
        return best;
    }

    // Where the ground under a walker's feet breaks off (a pit, or a wall too high to walk)
    // between `from` and `to`, following slopes; none when it carries the walker all the way.
    std::optional<float> groundBreak(float from, float to, float feet) {
        // Without a physics world there is nothing to probe, and the answer is the same as for
        // unbroken ground.
        auto* physics = tg->system<rs::PhysicsWorld>();
        if (!physics) return std::nullopt;
        const rs::LayerMask solid = solidMask();
        constexpr float step = 0.25f, probe = 0.15f;
        float h = feet;
        // Walks from one x to the other in steps of 0.25, in either direction, and returns the
        // first column where no probe hits something solid.
        for (float x = from; from < to ? x <= to : x >= to; x += from < to ? step : -step) {
            bool found = false;
            // Tries the last height first, then heights ever further from it, down before up. The
            // hit becomes the height for the next column, which is how slopes are followed: from
            // 2, a hit at +0.25 continues from 2.25. Ground that drops or rises beyond the reach
            // of these probes counts as a break.
            for (float dy : {0.0f, -0.25f, 0.25f, -0.5f, 0.5f, -0.75f, 0.75f})
                if (physics->overlapCircle({x, h + dy}, probe, solid)) {
                    h += dy;
                    found = true;
                    break;
                }
            if (!found) return x;
        }
        return std::nullopt;
    }

    rs::LayerMask groundMask() {
        const int layer = tg->settings().layerIndex("Ground");
        // A layer name the settings do not know gives an empty mask instead of a shift by a
        // negative number. Layer 8 would give 1 << 8, which is 256.
        return {layer >= 0 ? 1u << layer : 0u};
    }
    rs::LayerMask solidMask() { return {groundMask().bits | 1u}; }  // and "Default", layer 0

    // A walker turns only at markers: the nearest on each side at its height must send it
    // back, and the ground between them must carry it.
    void thePatrols() {
        for (const auto& [ref, type] : walkers) {
            rs::Entity* walker = ref.get();
            if (!walker) continue;  // gone in the first moments; nothing left to walk
            Box body;
            for (auto* c : walker->getAll<rs::Collider>())
                if (!c->isTrigger) body.add(colliderBox(*c));
            // A walker without a solid collider is measured as a single point at its position, so
            // the height comparison with the markers still works.
            if (body.empty()) body.add(walker->transform().position().xy());
            const float x = walker->transform().position().x;
            // The marker on the left must be tagged "l" and the one on the right "r". The ground
            // is probed only once the right marker is found, so each side yields at most one
            // fault.
            for (const auto& [onLeft, want] : {std::pair{true, "l"}, std::pair{false, "r"}}) {
                const char* side = onLeft ? "left" : "right";
                rs::Entity* m = nearestMarker(*walker, body, onLeft);
                if (!m) {
                    fault(walker, rule::references,
                          type + " has no turn marker on its " + side + " at its height, so it never turns back");
                } else if (m->tag() != want) {
                    fault(walker, rule::references,
                          type + "'s nearest turn marker on its " + side + " is '" + m->id() + "', tagged \"" + m->tag() +
                              "\"; it needs an \"" + want + "\" there to turn back");
                } else if (const auto gap = groundBreak(x, m->transform().position().x, body.lo.y)) {
                    fault(walker, rule::references,
                          type + " walks off its ground at x " + fmt(*gap) + " before its \"" + want + "\" marker '" + m->id() + "'");
                }
            }
        }
    }

    void theReferences() {
        std::set<std::string> reported;  // one message per behaviour and need, not per copy
        // True the first time a key is seen. It stands last in its conditions, so a key is used up
        // only when a fault is really reported.
        auto once = [&](const std::string& key) { return reported.insert(key).second; };
        std::set<std::string> spawnable;  // tags that something of the level brings when it spawns
        // A full pass of its own, because a behaviour may need a tag that an entity later in the
        // list spawns.
        for (const auto& e : all())
            for (rs::Behaviour* b : e->behaviours()) spawnable.merge(spawnedTags(*b));
        for (const auto& e : all()) {
            for (rs::Behaviour* b : e->behaviours()) {
                const std::string& type = b->typeName();
                const auto row = book.behaviours.find(type);
                if (row == book.behaviours.end()) {
                    if (once(type))
                        fault(e.get(), rule::references,
                              type + " has no row in " + kRuleBookFile + "; add one that says what it needs (docs/levels.md)");
                    continue;
                }
                const BehaviourNeeds& needs = row->second;
                // A field the behaviour does not have is a mistake in the rule book and is
                // reported once. A field left unset is a mistake in the level and is reported for
                // each entity that has it.
                for (const std::string& field : needs.set) {
                    const FieldState s = fieldState(*b, field);
                    if (!s.found && once(type + "." + field))
                        fault(e.get(), rule::references, std::string(kRuleBookFile) + " names " + type + "." + field + ", which " + type + " does not have");
                    else if (s.found && !s.filled)
                        fault(e.get(), rule::references, type + "." + field + " is not set; " + type + " needs it at run time");
                }
                // A tag is satisfied by an entity already in the scene, active or not, or by one
                // that something in the level spawns.
                for (const std::string& tag : needs.tags)
                    if (tagged(tag).empty() && !spawnable.count(tag) && once(type + " #" + tag))
                        fault(e.get(), rule::references, type + " needs an entity tagged \"" + tag + "\"; the level has none");
                // Only noted here; thePatrols probes the ground after the start, once the game has
                // run for a moment.
                if (needs.patrol) walkers.emplace_back(rs::Ref<rs::Entity>(e.get()), type);
            }
        }
    }

    // ---- a moment after the start ----

    void startedCleanly() {
        // The spaces around the words match them as separate fields, so a name that merely
        // contains "error" does not count.
        for (const std::string& line : tg->trace().lines())
            if (line.find(" error ") != std::string::npos || line.find(" warning ") != std::string::npos)
                fault(nullptr, rule::loads, "while starting: " + line);
    }

    void theCheckpoints() {
        auto* physics = tg->system<rs::PhysicsWorld>();
        const rs::LayerMask ground = groundMask(), solid = solidMask();
        struct Kind {
            const char* type;
            const char* spawnTag;
            // The table pairs each flag type with the tag of its respawn point and sets the order
            // the flags must come in.
            const char* which;
        } kinds[] = {{"myflag", "T1", "first"}, {"myflag1", "T2", "second"}};
        std::vector<std::pair<rs::Entity*, const char*>> along;  // the flags found, in the order they must come
        for (const Kind& k : kinds) {
            const auto flags = with(k.type);
            if (flags.size() > 1)
                fault(flags[1], rule::checkpoints,
                      std::string("a second ") + k.type + "; a level holds at most one " + k.which + " flag");
            if (flags.empty()) continue;
            rs::Entity* flag = flags[0];
            along.emplace_back(flag, k.which);
            const auto spawns = tagged(k.spawnTag);
            if (spawns.size() > 1)
                fault(flag, rule::checkpoints,
                      std::to_string(spawns.size()) + " entities are tagged \"" + k.spawnTag + "\"; the flag restores the ball at one of them");
            if (spawns.empty()) continue;  // a need of the flag's row
            rs::Entity* spawn = spawns[0];
            const rs::Vec2 at = spawn->transform().position().xy();
            // Tests the ball at its respawn point against each trigger box, using the radius
            // theCharacters found.
            for (auto* c : flag->getAll<rs::Collider>())
                if (c->isTrigger && circleTouches(at, ballRadius, colliderBox(*c)))
                    fault(spawn, rule::checkpoints,
                          "the respawn point lies inside the " + std::string(k.which) +
                              " flag's trigger: the restored ball reaches the flag again (its sound plays twice and it disarms)");
            if (!physics) continue;
            // Two probes bracket the right height. With radius 0.5 and the point at y 2, the ball
            // lowered to y 1.7 must meet "Ground", while a slightly smaller circle of 0.475 at y 2
            // must meet nothing solid. The smaller radius lets a ball rest on the ground without
            // counting as inside it.
            if (!physics->overlapCircle(at - rs::Vec2{0, kGroundGap}, ballRadius, ground))
                fault(spawn, rule::checkpoints,
                      "the respawn point (" + fmt(at.x) + ", " + fmt(at.y) + ") is not on the ground: nothing on \"Ground\" within " +
                          fmt(kGroundGap) + " under the ball");
            else if (physics->overlapCircle(at, ballRadius * 0.95f, solid))
                fault(spawn, rule::checkpoints,
                      "the respawn point (" + fmt(at.x) + ", " + fmt(at.y) + ") puts the ball inside the ground");
        }
        // The way runs from the start through the flags to the exit.
        float before = startX;
        std::string what = "the start";
        for (const auto& [flag, which] : along) {
            const float x = flag->transform().position().x;
            if (x <= before)
                fault(flag, rule::checkpoints,
                      std::string("the ") + which + " flag (x " + fmt(x) + ") comes before " + what + " (x " + fmt(before) + ")");
            // Keeps the furthest x so far, so a misplaced flag does not lower the bar for what
            // follows. With the start at 0 and flags at 50 and 30, the second flag is a fault and
            // the exit must still lie beyond 50.
            before = std::max(before, x);
            what = std::string("the ") + which + " flag";
        }
        const auto exits = with("mylevelcontrol");
        // The exit is compared only when the level has a flag; without one its position is not
        // checked.
        if (!exits.empty() && !along.empty() && exits[0]->transform().position().x <= before)
            fault(exits[0], rule::checkpoints, "the exit comes before " + what + " (x " + fmt(before) + ")");
    }

    void theHudBand() {
        // Finds how far down the HUD reaches on its canvas, turns that into a band of the world
        // under the starting view, and reports parts of the level drawn inside it.
        const rs::View view = rs::currentView(tg.game());
        if (!view.camera) {
            fault(nullptr, rule::hudBand, "no camera shows the level at the start");
            return;
        }
        const auto pause = tagged("onpause");
        // The canvas that holds the pause button is taken as the HUD.
        const rs::Canvas* hud = pause.empty() ? nullptr : rs::canvasOf(*pause[0]);
        if (!hud) return;  // the pause button is a need of UIManager1's row
        // Starts at the top of the canvas and drops to the lowest bottom edge among the active
        // images and texts on the HUD.
        float hudBottom = rs::kCanvasSize.y;
        for (const auto& e : all())
            if (e->activeInHierarchy() && rs::canvasOf(*e) == hud && e->get<rs::UiRect>() &&
                (e->get<rs::Image>() || e->get<rs::Text>()))
                hudBottom = std::min(hudBottom, rs::placeUi(*e).min().y);
        // orthographicSize is half the height of the view, hence the factor 2.
        const float height = 2 * view.orthographicSize, width = height * view.aspect;
        Box band;
        band.add({view.centre.x - width / 2, view.centre.y + height / 2});
        // Scales the HUD's share of the canvas to the view. With orthographicSize 5 the view is 10
        // high, so a HUD over the top tenth of the canvas gives a band 1 unit deep.
        band.add({view.centre.x + width / 2,
                  view.centre.y + height / 2 - (rs::kCanvasSize.y - hudBottom) / rs::kCanvasSize.y * height});
        for (const auto& e : all()) {
            if (!e->activeInHierarchy() || rs::canvasOf(*e) || !playsAPart(*e, book)) continue;
            bool inner = false;  // reported with the outermost part it belongs to
            // Any ancestor that plays a part takes over the report, since its drawn box already
            // covers its children. One object made of several parts thus gives one fault.
            for (rs::Entity* up = e->parent(); up && !inner; up = up->parent()) inner = playsAPart(*up, book);
            if (inner) continue;
            const Box b = drawnBox(*e);
            if (b.overlaps(band))
                fault(e.get(), rule::hudBand,
                      "stands in the HUD band at the top of the view at the start (its top at y " + fmt(b.hi.y) +
                          "; the HUD covers y " + fmt(band.lo.y) + " and up there)");
        }
    }

    // Goes by the kind in the rule book; a behaviour without a row is not taken for a boss.
    bool holdsABoss() {
        for (const auto& e : all())
            for (const rs::Behaviour* b : e->behaviours()) {
                const auto row = book.behaviours.find(b->typeName());
                if (row != book.behaviours.end() && row->second.kind == "boss") return true;
            }
        return false;
    }

    // What the level's world plays: levels 1-120 their world's loop, a fight (every fifteenth)
    // the fights' loop, anything else (the bonus levels, the challenge rooms) the bonus loop,
    // unless it holds a boss: a challenge room that is a fight plays the fights' loop.
    void theMusic() {
        // The bonus loop is the default, and the branches below replace it. A numbered level never
        // reaches the boss test: its number alone decides.
        std::string clip = "bonusmusic", include = "@music-bonus";
        if (!level.number && holdsABoss()) {
            clip = "bossmusic";
            include = "@music-fight";
        } else if (level.number && *level.number >= 1 && *level.number <= 120) {
            // Fifteen levels to a world by whole-number division: level 15 gives 14 / 15 + 1 = 1
            // and level 16 gives 15 / 15 + 1 = 2. Level 15 is also a multiple of 15, so it needs
            // the fight clip instead of its world's.
            const int world = (*level.number - 1) / 15 + 1;
            const bool fight = *level.number % 15 == 0;
            clip = fight ? "bossmusic" : "world" + std::to_string(world) + "music";
            include = fight ? "@music-fight" : "@music-world" + std::to_string(world);
        }
        std::vector<std::string> playing;
        for (const auto& [id, loop] : tg.backend().loops) playing.push_back(loop.clip);
        // The list must be exactly this one clip, so a second loop is a fault even when it plays
        // the same clip.
        if (playing == std::vector<std::string>{clip}) return;
        std::string heard;
        for (const std::string& p : playing) heard += (heard.empty() ? "" : ", ") + p;
        fault(nullptr, rule::music,
              "the level plays " + (heard.empty() ? std::string("no music") : heard) + " at the start; it needs " + clip +
                  " alone (include " + include + " once)");
    }

    // Each of the manager's cameras carries a background: a sky fitted to the screen (`ratio`)
    // and at least one strip of scenery that recycles its tiles as the ball travels.
    void theBackground() {
        if (!manager) return;
        const rs::Ref<rs::Entity>* cams[] = {&manager->cam1, &manager->cam2, &manager->cam3,
                                             &manager->cam4, &manager->cam5, &manager->cam6};
        for (const auto* ref : cams) {
            rs::Entity* cam = ref->get();
            if (!cam) continue;
            bool sky = false, strip = false;
            // Each filled camera slot is judged on its own, so a background under one camera does
            // not excuse another. The camera entity itself counts as well as what hangs below it.
            for (const auto& e : all()) {
                if (!within(*e, *cam)) continue;
                sky |= hasType(*e, "ratio");
                for (const char* t : {"ScrollingBackground", "ScrollingBackground1", "ScrollingBackground123", "ScrollBackground"})
                    strip |= hasType(*e, t);
            }
            if (!sky || !strip)
                fault(cam, rule::background,
                      std::string("the camera has no background under it (") + (sky ? "" : "no sky fitted by ratio") +
                          (!sky && !strip ? ", " : "") + (strip ? "" : "no scrolling strip") +
                          "): hang the world's @backdrop… under it");
        }
    }

    void theTexts() {
        // Includes inactive texts, so a hint that appears later must have its words already.
        for (const auto& e : all())
            if (worldText(*e) && blank(e->get<rs::Text>()->text))
                fault(e.get(), rule::texts, "a hint or signpost without its text");
        const auto signposts = with("prefins");
        if (signposts.empty()) fault(nullptr, rule::texts, "the level has no signpost (prefins) with its name");
        for (rs::Entity* post : signposts) {
            bool named = false;
            for (const auto& e : all())
                named |= within(*e, *post) && worldText(*e);  // a blank one is a text without its text, above
            if (!named) fault(post, rule::texts, "the signpost shows no name: give it a child Text with the level's name");
        }
    }
};

}  // namespace

// Reads "scene: entity 'id': rule: message"; the entity part drops out for a fault of the whole
// level.
std::string describe(const Fault& f) {
    return f.scene + ": " + (f.entity.empty() ? "" : "entity '" + f.entity + "': ") + f.rule + ": " + f.message;
}

bool isLevelScene(const std::string& scene) { return std::regex_match(scene, kLevelName); }

// "ilevel12" gets number 12 and the replay "ilevel12-clear.replay" under the assets folder. An
// "hlevel" name gets no number, which is what makes the checks treat it as a challenge room.
Level shippedLevel(const std::string& scene, const std::string& assets) {
    Level l{scene, scene, assets + "/replays/" + scene + "-clear.replay", std::nullopt};
    std::smatch m;
    if (std::regex_match(scene, m, kLevelName) && m[1] != "hlevel") l.number = std::stoi(m[2]);
    return l;
}

// Returns the names in file order, skipping entries that are not strings. On failure the list is
// empty and the reason goes to error, which may be null.
std::vector<std::string> buildList(const std::string& assets, std::string* error) {
    const std::string path = assets + "/scenes/build.json";
    std::ifstream in(path);
    // Parsing without exceptions turns bad JSON into a discarded value. A missing file ends the
    // same way, because an empty stream does not parse.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        if (error) *error = path + ": cannot be read as a build list";
        return out;
    }
    for (const auto& s : doc["scenes"])
        if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// Build list order comes first, then level files the list lacks, so a scene that was never listed
// still turns up to be checked.
std::vector<std::string> levelScenes(const std::string& assets) {
    std::vector<std::string> out;
    for (const std::string& s : buildList(assets, nullptr))
        if (isLevelScene(s)) out.push_back(s);
    std::vector<std::string> files;
    std::error_code ec;  // no folder: only the build list names levels
    for (const auto& f : std::filesystem::directory_iterator(assets + "/scenes", ec))
        if (f.path().extension() == ".json" && isLevelScene(f.path().stem().string())) files.push_back(f.path().stem().string());
    // Folder order is not defined, so sorting keeps the result the same from run to run. The order
    // is by text: "ilevel10" comes before "ilevel2".
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
}

// A scene missing from the build list is reported and still checked in full, while one that fails
// to load ends the check, as there is nothing left to look at.
std::vector<Fault> checkLevel(rs::test::TestGame& tg, const Level& level, const RuleBook& book,
                              const std::vector<std::string>& buildList) {
    Checker c(tg, level, book);
    if (std::find(buildList.begin(), buildList.end(), level.name) == buildList.end())
        c.fault(nullptr, rule::buildList, "the scene is not in the build list (assets/scenes/build.json)");
    std::string error;
    if (!tg.loadFile(level.document, &error)) {
        c.fault(nullptr, rule::loads, error);
        return c.faults;
    }
    // theManager must come first, because theCharacters and theBackground read the manager it
    // finds.
    c.theManager();
    c.theExit();
    c.theCharacters();
    c.theStars();
    c.theReferences();
    c.theBackground();  // before the start, which keeps only the chosen character and its camera
    // The checks above saw the scene as built. Those below need the game to have run: its trace,
    // its current camera and the loops it plays.
    tg.seconds(kStartSeconds);
    c.startedCleanly();
    // Relies on the walkers gathered by theReferences; called earlier it would find none and
    // report nothing.
    c.thePatrols();
    c.theCheckpoints();
    c.theHudBand();
    c.theTexts();
    c.theMusic();
    return c.faults;
}

}  // namespace levels
