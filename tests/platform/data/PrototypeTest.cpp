// Spawning from prototypes and copying live entities: each copy is its own tree,
// references inside it point into it, references outside it keep their target.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/core/Reflect.h"
#include "platform/data/Content.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Spawns and copies a small template, rig with its child arm, and checks what each new tree holds.
// Part has the fields and links under test, and its reflect() names them for loading and copying.
// The fixture writes rig.json to a temporary folder and builds a game on it. A test loads a scene
// first, because rig links to an entity gm that the scene must supply, then spawns the template or
// copies a live entity made from it.
enum class Mood { Calm, Angry };

class Part : public Behaviour {
public:
    int32_t count = 0;
    std::string label;
    Mood mood = Mood::Calm;
    std::vector<Vec2> points;
    Ref<Entity> root;
    Ref<Part> sibling;
    Ref<AudioSource> source;
    std::vector<Ref<Entity>> list;
    Ref<Entity> outside;
    std::vector<Binding> calls;
    TemplateRef blueprint;
    int pokes = 0, created = 0;

    void reflect(Reflect& r) override {
        // The names stand in the order of Mood's enumerators, so "angry" at index 1 reads as
        // Mood::Angry. Keep both lists in step when adding a mood.
        RS_FIELDS(r, count, label)("mood", mood, {"calm", "angry"});
        RS_FIELDS(r, points, root, sibling, source, list, outside, calls, blueprint);
        RS_OPS(r, poke);
    }
    void poke() { ++pokes; }
    void onCreate() override { ++created; }
};

void reg(Registry& r) { r.add<Part>("Part", false); }

// A template tree of every kind of field and link, in a temporary assets folder.
class Prototypes : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = folder_.tempDir() + "/assets";
        std::filesystem::create_directories(assets_ + "/templates");
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the game below is built on the folder.
        std::ofstream(assets_ + "/templates/rig.json") << R"({"id":"rig","tag":"rigtag","position":[1,2],
          "components":[{"type":"Part","count":3,"label":"top","mood":"angry","points":[[1,2],[3,4]],
            "root":"#rig","sibling":"#arm/Part","source":"#arm","list":["#arm","#rig",null],
            "outside":"#gm","calls":["#arm/Part.poke"],"blueprint":"#arm"}],
          "children":[{"id":"arm","active":false,"position":[0,1],"rotation":30,"scale":[2,2],
            "components":[{"type":"AudioSource"},{"type":"Part","enabled":false,"label":"arm","root":"#rig"}]}]})";
        tg_ = std::make_unique<TestGame>(reg, assets_);
    }
    TestGame& tg() { return *tg_; }
    // Declared before tg_ and therefore destroyed after it: the folder outlasts the game that
    // reads from it.
    TestGame folder_{reg, ""};  // owns the temporary folder
    std::string assets_;
    std::unique_ptr<TestGame> tg_;
};

TEST_F(Prototypes, EachSpawnIsItsOwnTreeWithItsLinksInsideIt) {
    std::string err;
    ASSERT_TRUE(tg().load(R"({"entities":[{"id":"gm"}]})", &err)) << err;
    TemplateRef rig = tg()->resource("rig");
    Entity* a = tg()->spawn(rig, {10, 0, 0});
    Entity* b = tg()->spawn(rig, {20, 0, 0});
    ASSERT_TRUE(a && b) << (tg()->log().errors().empty() ? "" : tg()->log().errors().back());
    for (Entity* e : {a, b}) {
        SCOPED_TRACE(e->id());
        // The child's id is built from the id of the spawned root, which keeps the arms of a and b
        // apart in one scene.
        Entity* arm = tg().byId(e->id() + ".arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->parent(), e);
        EXPECT_EQ(e->tag(), "rigtag");
        EXPECT_FALSE(arm->activeSelf());
        EXPECT_FLOAT_EQ(arm->transform().localRotation, 30);
        // The file gives two numbers for the scale; z comes out as 1.
        EXPECT_EQ(arm->transform().localScale, Vec3(2, 2, 1));
        auto* top = e->get<Part>();
        auto* low = arm->get<Part>();
        EXPECT_EQ(top->count, 3);
        EXPECT_EQ(top->label, "top");
        EXPECT_EQ(top->mood, Mood::Angry);
        EXPECT_EQ(top->points, (std::vector<Vec2>{{1, 2}, {3, 4}}));
        EXPECT_EQ(top->root.get(), e);
        EXPECT_EQ(top->sibling.get(), low);
        // The file says just "#arm" for this link, and the field's type picks the AudioSource on
        // that entity. The sibling link spells out its component, "#arm/Part".
        EXPECT_EQ(top->source.get(), arm->get<AudioSource>());
        // The null entry keeps its place as an empty reference, so the list has three elements,
        // not two.
        ASSERT_EQ(top->list.size(), 3u);
        EXPECT_EQ(top->list[0].get(), arm);
        EXPECT_EQ(top->list[1].get(), e);
        EXPECT_FALSE(top->list[2]);
        EXPECT_EQ(top->outside.get(), tg().byId("gm")) << "a link out of the template keeps its scene target";
        EXPECT_TRUE(top->blueprint);
        EXPECT_FALSE(low->isEnabled());
        EXPECT_EQ(low->root.get(), e);
        ASSERT_EQ(top->calls.size(), 1u);
        // Run for a and then for b: if b's binding still pointed at a's arm, b's own arm would
        // stay at 0 pokes and the next check would fail.
        EXPECT_TRUE(top->calls[0].call());
        EXPECT_EQ(low->pokes, 1) << "the binding calls this copy's own arm";
        EXPECT_EQ(top->created, 1) << "live at once";
    }
    // The spawn point replaces the template's own position: x is 10, not the 1 from rig.json and
    // not their sum.
    EXPECT_FLOAT_EQ(a->transform().position().x, 10);
}

TEST_F(Prototypes, ATemplateIsReadOnceAndALinkOutOfItIsFoundInTheSceneOfEachSpawn) {
    ASSERT_TRUE(tg().load(R"({"entities":[{"id":"gm","tag":"first"}]})"));
    TemplateRef rig = tg()->resource("rig");
    ASSERT_TRUE(tg()->spawn(rig, {}));
    ASSERT_NE(rig.prototype, nullptr);
    // Remembered across the next scene load. The prototype has to serve both scenes, so its link
    // to gm cannot be tied to the first one; it is looked up again at each spawn, which is why the
    // tag read below is "second".
    auto ready = rig.prototype->ready;
    ASSERT_NE(ready, nullptr) << "the first spawn made the prototype";
    ASSERT_TRUE(tg().load(R"({"entities":[{"id":"gm","tag":"second"}]})"));
    Entity* e = tg()->spawn(rig, {});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(rig.prototype->ready, ready) << "the second spawn copied the same prototype";
    EXPECT_EQ(e->get<Part>()->outside->tag(), "second");

    ASSERT_TRUE(tg().load(R"({"entities":[{"id":"other"}]})"));
    // A failed spawn shows in two ways: the caller gets null, and the last log entry names the
    // template, its file and the field whose link found no target.
    EXPECT_EQ(tg()->spawn(rig, {}), nullptr) << "no entity 'gm' in this scene";
    ASSERT_FALSE(tg()->log().errors().empty());
    const std::string& err = tg()->log().errors().back();
    EXPECT_NE(err.find("cannot spawn \"rig\""), std::string::npos) << err;
    EXPECT_NE(err.find("rig.json"), std::string::npos) << err;
    EXPECT_NE(err.find("Part.outside: no entity 'gm'"), std::string::npos) << err;
    EXPECT_EQ(tg().byId("rig~3"), nullptr) << "a failed spawn leaves nothing behind";
}

// The fuzz targets hand what one game read to the next game they make.
TEST_F(Prototypes, TemplatesAdoptedFromAnotherGameSpawnWithoutTheFileAndWithAPrototypeOfTheirOwn) {
    ASSERT_TRUE(tg().load(R"({"entities":[{"id":"gm","tag":"first"}]})"));
    TemplateRef first = tg()->resource("rig");
    ASSERT_TRUE(tg()->spawn(first, {}));
    // Taken after the template has been read, since only then is rig among the read files, and
    // kept as an object of its own for the second game.
    const Content::ReadFiles read = tg()->content().readFiles();
    ASSERT_EQ(read.templates.count("rig"), 1u);
    std::filesystem::remove(assets_ + "/templates/rig.json");

    TestGame other(reg, assets_);
    // Adoption comes before the first resource() call, because the file that call would otherwise
    // need is already gone.
    other->content().adoptReadFiles(read);
    ASSERT_TRUE(other.load(R"({"entities":[{"id":"gm","tag":"other"}]})"));
    TemplateRef adopted = other->resource("rig");
    ASSERT_TRUE(adopted) << "read from the adopted definition, not the removed file";
    Entity* e = other->spawn(adopted, {5, 0, 0});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->get<Part>()->outside->tag(), "other");
    EXPECT_EQ(e->get<Part>()->root.get(), e);
    EXPECT_NE(adopted.prototype, first.prototype) << "a prototype belongs to the game that made it";

    // The counter-check: the same folder without adoption yields an empty reference, so the spawn
    // in the other game cannot have drawn on the disk.
    TestGame fresh(reg, assets_);
    ASSERT_TRUE(fresh.load(R"({"entities":[{"id":"gm"}]})"));
    EXPECT_FALSE(fresh->resource("rig")) << "a game that adopted nothing reads the file";
}

TEST_F(Prototypes, ACopyOfALiveEntityTakesItsStateNowAndKeepsItsOutsideLinks) {
    std::string err;
    // host takes its content from the template but its id and position from the scene. Its child
    // is therefore host.arm, and x is 5 rather than the template's 1.
    ASSERT_TRUE(tg().load(R"({"entities":[{"id":"gm"},{"id":"host","position":[5,0],"template":"@rig"}]})", &err))
        << err;
    Entity* host = tg().byId("host");
    ASSERT_NE(host, nullptr);
    Part* top = host->get<Part>();
    top->count = 42;  // changed in play: the copy has it
    // The template has arm inactive, so an active arm in the copy can only come from the live
    // entity, not from a fresh spawn of rig.
    tg().byId("host.arm")->setActive(true);
    Entity* copy = tg()->copy(*host);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, host);
    Part* c = copy->get<Part>();
    EXPECT_EQ(c->count, 42);
    EXPECT_EQ(c->root.get(), copy);
    Entity* arm = tg().byId(copy->id() + ".arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->activeSelf());
    EXPECT_EQ(c->sibling.get(), arm->get<Part>());
    EXPECT_EQ(c->outside.get(), tg().byId("gm"));
    EXPECT_FLOAT_EQ(copy->transform().position().x, 5) << "at the original's place";
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(c->pokes, 0) << "run-time counters are not fields: a fresh copy starts over";
    // The copy lives on its own: destroying the original leaves it whole.
    tg()->destroy(host);
    // A frame runs between the destruction and the check, so the copy is tested after the game has
    // moved on without the original.
    tg().frames(1);
    EXPECT_EQ(c->sibling.get(), arm->get<Part>());
}

}  // namespace
