// Documents written to break the game: numbers out of bounds, nesting without end, names
// that are paths, and settings and build lists with faults. Each is refused whole with a
// message naming the file, the place and the reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/Content.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Replaces whatever the path held, so a loop can reuse one file for its cases. The temporary
// stream closes at the end of the statement, which puts the text on disk before the caller reads
// it.
void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// `levels` entities, each the only child of the one before.
std::string nestedChildren(int levels) {
    // For two levels this gives {"entities":[{"id":"e0","children":[{"id":"e1","children":[]}]}]}.
    // Each level adds an object and a list, so n levels nest 2n + 2 deep as JSON.
    std::string doc = R"({"entities":[)";
    for (int i = 0; i < levels; ++i) doc += R"({"id":"e)" + std::to_string(i) + R"(","children":[)";
    for (int i = 0; i < levels; ++i) doc += "]}";
    return doc + "]}";
}

// The values are legal JSON numbers, so it is the range check that must refuse them, in plain
// numbers, in vectors and on the negative side too.
TEST(DocumentLimits, SizesDensitiesScalesAndPositionsBeyondBoundsAreRefusedAtLoad) {
    // The first three aborted the game inside the physics library.
    struct Case {
        const char* json;
        // Looked for as a part of the message, so an entry may stop before the value that was
        // found.
        const char* expect;
    } cases[] = {
        {R"({"entities":[{"id":"ball","components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":2e19}]}]})",
         "fixture.json: entity 'ball': CircleCollider.radius: expected a number from -1000000 to 1000000, got 2e+19"},
        {R"({"entities":[{"id":"ball","components":[{"type":"RigidBody","useAutoMass":true},{"type":"CircleCollider","density":3e38}]}]})",
         "fixture.json: entity 'ball': CircleCollider.density: expected a number from -1000000 to 1000000, got 3e+38"},
        {R"({"entities":[{"id":"ball","scale":3e38,"components":[{"type":"RigidBody"},{"type":"CircleCollider"}]}]})",
         "fixture.json: entity 'ball': scale: expected a number, [x, y] or [x, y, z] (each from -1000000 to 1000000), got 3e+38"},
        {R"({"entities":[{"id":"ball","position":[0,-1e300]}]})",
         "fixture.json: entity 'ball': position: expected [x, y] or [x, y, z] (each from -1000000 to 1000000)"},
        {R"({"entities":[{"id":"box","components":[{"type":"BoxCollider","size":[1,5e6]}]}]})",
         "fixture.json: entity 'box': BoxCollider.size: expected [x, y] (each from -1000000 to 1000000)"},
        {R"({"entities":[{"id":"ball","components":[{"type":"RigidBody","mass":-2e7}]}]})",
         "fixture.json: entity 'ball': RigidBody.mass: expected a number from -1000000 to 1000000"},
    };
    for (const Case& c : cases) {
        // A new game for each case, so an empty scene afterwards means that nothing of this
        // document was added.
        TestGame tg;
        std::string error;
        EXPECT_FALSE(tg.load(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_EQ(tg->scene().size(), 0u);
        tg.frames(3);  // and nothing stops the game afterwards
    }
}

TEST(DocumentLimits, NestingWithoutEndIsRefusedWithoutRecursingIntoIt) {
    TestGame tg;
    std::string error;
    // 20,000 levels of children (569 KB) overflowed the stack.
    const std::string deep = nestedChildren(20000);
    // Makes sure the document really is huge, so that the refusal below is tested at a size that
    // matters.
    EXPECT_GT(deep.size(), 500000u);
    EXPECT_FALSE(tg.load(deep, &error));
    EXPECT_NE(error.find("fixture.json: line 1, column "), std::string::npos) << error;
    EXPECT_NE(error.find("nested more than 64 deep"), std::string::npos) << error;
    // Any value nests no deeper, not only entities.
    EXPECT_FALSE(tg.load(R"({"entities":[],"comment":)" + std::string(100, '[') + std::string(100, ']') + "}", &error));
    // The next load carries the same "comment" key and succeeds, so it is the depth of the value
    // that is refused here, not the key. In that load the escaped quote after the brackets must
    // not end the string early.
    EXPECT_NE(error.find("nested more than 64 deep"), std::string::npos) << error;
    // Brackets inside strings are text.
    EXPECT_TRUE(tg.load(R"({"entities":[],"comment":")" + std::string(100, '[') + R"(\""})", &error)) << error;
    // Twenty levels nest 42 deep as JSON, below 64, and make 20 entities in a chain, below 32, so
    // both limits let them through.
    EXPECT_TRUE(tg.load(nestedChildren(20), &error)) << error;
}

// The limit counts entities in the finished tree, however they came to be nested: inside one file,
// through included templates or through parent links. Each single file here is well within it.
TEST(DocumentLimits, EntitiesNestAtMost32DeepThroughTemplatesAndParentLinks) {
    TestGame scratch;
    const std::string assets = scratch.tempDir() + "/assets";
    // Each template nests nine levels and includes the next at the tenth: together 37 levels.
    for (int t = 0; t < 4; ++t) {
        // The root is level one and c1 to c8 are levels two to nine. The tenth holds either the
        // next template's root or, in t3, a leaf. From t0 that makes 9 + 9 + 9 + 10 = 37 levels,
        // and from t2 it makes 9 + 10 = 19.
        std::string doc = R"({"id":"t)" + std::to_string(t) + R"(","children":[)";
        std::string close;
        for (int i = 1; i < 9; ++i) {
            doc += R"({"id":"c)" + std::to_string(i) + R"(","children":[)";
            // Collects one closing pair for each child opened, written out after the innermost
            // entity. The root's own pair is added last, when the file is written.
            close += "]}";
        }
        doc += t < 3 ? R"({"id":"next","template":"@t)" + std::to_string(t + 1) + R"("})" : R"({"id":"leaf"})";
        write(assets + "/templates/t" + std::to_string(t) + ".json", doc + close + "]}");
    }
    // A template that includes itself has no finished depth, so it gets a message of its own
    // instead of the one about the limit.
    write(assets + "/templates/self.json", R"({"id":"self","children":[{"id":"again","template":"@self"}]})");
    TestGame tg({}, assets);
    std::string error;
    EXPECT_FALSE(tg.load(R"({"entities":[{"id":"top","template":"@t0"}]})", &error));
    EXPECT_NE(error.find("more than 32 deep"), std::string::npos) << error;
    EXPECT_TRUE(tg.load(R"({"entities":[{"id":"top","template":"@t2"}]})", &error)) << "nineteen levels: " << error;
    EXPECT_FALSE(tg.load(R"({"entities":[{"id":"top","template":"@self"}]})", &error));
    EXPECT_NE(error.find("template \"self\" includes itself"), std::string::npos) << error;

    // Parent links make a chain as deep as nesting does.
    std::string chain = R"({"entities":[{"id":"p0"})";
    // p0 stands at level 1 and each next entity one deeper, so p31 is at level 32, still allowed,
    // and p32 is the first one over. That is why the message names p32 although the chain runs on
    // to p39.
    for (int i = 1; i < 40; ++i) chain += R"(,{"id":"p)" + std::to_string(i) + R"(","parent":"#p)" + std::to_string(i - 1) + "\"}";
    EXPECT_FALSE(tg.load(chain + "]}", &error));
    EXPECT_NE(error.find("fixture.json: entity 'p32': entities nest more than 32 deep"), std::string::npos) << error;
}

TEST(DocumentLimits, SceneAndTemplateNamesAreFileNamesNotPaths) {
    // A dot is fine inside a name, as in "a.b", but not at its start. Slashes, spaces, the # and @
    // used by references, and the empty name are refused.
    for (const char* bad : {"../x", "/etc/passwd", ".hidden", "a b", "", "#id", "level@2", "x/y"})
        EXPECT_FALSE(isDocumentName(bad)) << bad;
    for (const char* good : {"ilevel1", "menusence", "hlevel2", "demo-16", "a.b"}) EXPECT_TRUE(isDocumentName(good)) << good;
    TestGame tg;
    // The file exists, as the direct load at the end of the test shows, so the request fails for
    // the form of its name and not for want of a file.
    tg->requestScene(RS_SOURCE_DIR "/assets/scenes/star.json");
    tg.frames(1);
    ASSERT_FALSE(tg->log().errors().empty());
    EXPECT_NE(tg->log().errors().front().find("not a scene name"), std::string::npos) << "a path asked for by name";
    EXPECT_TRUE(tg->loadSceneNow(RS_SOURCE_DIR "/assets/scenes/star.json")) << "while the command line may give one";
}

// The two readers treat their target differently on failure: readSettings leaves the caller's
// settings as they were, while readBuildList hands back an empty list.
TEST(DocumentLimits, SettingsAndBuildListsWithAFaultAreRefusedWhole) {
    TestGame scratch;
    const std::string path = scratch.tempDir() + "/file.json";
    struct Case {
        const char* text;
        const char* expect;
    } settings[] = {
        {R"({"gravity":"down"})", "file.json: gravity: expected [x, y] (each from -1000000 to 1000000), got \"down\""},
        {R"({"gravty":[0,-9.81]})", "file.json: gravty: unknown key"},
        {R"({"layers":["Default","Ground","Ground"]})", "file.json: layers[2]: \"Ground\" is listed twice"},
        {R"({"layers":["Default",7]})", "file.json: layers[1]: expected a layer name, got 7"},
        {R"({"layers":[]})", "file.json: layers: expected a list of 1 to 16 layer names"},
        {R"({"fallbackScene":"../../../../tmp/x/outside"})", "file.json: fallbackScene: \"../../../../tmp/x/outside\" is not a scene name"},
        {R"({"fallbackScene":3})", "file.json: fallbackScene: expected a scene name, got 3"},
        {R"({"links":{"review":5}})", "file.json: links.review: expected an address string"},
        {R"([1])", "file.json: settings: expected a JSON object"},
        {R"({"layers":)", "file.json: not valid JSON at line 1"},
    };
    for (const Case& c : settings) {
        write(path, c.text);
        Settings s;
        // Values that no case contains, so a partly applied file would show. With
        // ["Default","Ground","Ground"] the first two names are good, and a reader that stored
        // them as it went would leave them here.
        s.layers = {"Default", "Mine"};
        std::string error;
        EXPECT_FALSE(Content::readSettings(path, s, &error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_EQ(s.layers, (std::vector<std::string>{"Default", "Mine"})) << "nothing of a refused file is applied";
        EXPECT_TRUE(s.fallbackScene.empty());
    }
    Settings s;
    std::string error;
    // A missing settings file counts as success, unlike a file with a fault in it.
    EXPECT_TRUE(Content::readSettings(scratch.tempDir() + "/absent.json", s, &error)) << "no file: the defaults";
    EXPECT_TRUE(Content::readSettings(RS_SOURCE_DIR "/assets/settings.json", s, &error)) << error;

    const Case lists[] = {
        {R"({"scenes":["star","../../tmp/x/outside"]})", "file.json: scenes[1]: \"../../tmp/x/outside\" is not a scene name"},
        {R"({"scenes":["star",4]})", "file.json: scenes[1]: expected a scene name, got 4"},
        {R"({"scenes":["star","star"]})", "file.json: scenes[1]: \"star\" is listed twice"},
        {R"({"scene":["star"]})", "file.json: expected {\"scenes\": [names...]}"},
        {R"({"scenes":["star"],"extra":1})", "file.json: extra: unknown key"},
    };
    for (const Case& c : lists) {
        write(path, c.text);
        // Starts filled to show that a refusal clears the list. Several cases begin with the valid
        // name "star", which must not be left in it either.
        std::vector<std::string> names{"kept?"};
        EXPECT_FALSE(Content::readBuildList(path, names, &error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_TRUE(names.empty());
    }
    std::vector<std::string> names;
    // The project's own list must pass the same checks, as its settings file does above.
    EXPECT_TRUE(Content::readBuildList(RS_SOURCE_DIR "/assets/scenes/build.json", names, &error)) << error;
    EXPECT_FALSE(names.empty());
}

}  // namespace
