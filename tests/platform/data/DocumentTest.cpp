// Scene documents: binding, references, templates, and the errors that reject a scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/core/Reflect.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// reflect() gives the document's words for these in the same order, "calm" then "angry". A new
// value needs its word at the matching place there.
enum class Mood { Calm, Angry };

// A behaviour with one field of every kind a document can set.
class Everything : public Behaviour {
public:
    bool flag = false;
    // This default, like those of speed and label, differs from zero or empty, so a field that was
    // cleared can be told from one that was left alone.
    int32_t count = 7;
    float speed = 1.5f;
    std::string label = "default";
    Vec2 v2;
    Vec3 v3;
    Color tint;
    LayerMask ground;
    Mood mood = Mood::Calm;
    std::vector<int32_t> numbers;
    Ref<Entity> other;
    Ref<Transform> where;
    Ref<AudioSource> source;
    // A behaviour is named by entity and class, as in "#b/Everything", while a Transform or an
    // AudioSource is found from "#b" alone.
    Ref<Everything> peer;
    std::vector<Ref<Entity>> list;
    // Takes an entity of the scene, as in "#b", or a template file, as in "@name".
    TemplateRef blueprint;
    ClipRef sound;
    // Not listed in reflect(), so it is no field of the document; it only counts calls of the
    // operation.
    int pokes = 0;

    // The strings are the keys a document uses and the names that error messages give, as in
    // "Everything.count". A member left out here would be refused as an unknown field. The large
    // document near the end of the file lists these keys in reverse, so a new field belongs there
    // too.
    void reflect(Reflect& r) override {
        r("flag", flag)("count", count)("speed", speed)("label", label)("v2", v2)("v3", v3)("tint", tint);
        r("ground", ground)("mood", mood, {"calm", "angry"})("numbers", numbers)("other", other)("where", where);
        r("source", source)("peer", peer)("list", list)("blueprint", blueprint)("sound", sound);
        // Makes the method callable by this name through invokeOperation.
        r.op("poke", &Everything::poke);
    }
    void poke() { ++pokes; }
};

// Passed to the games below so that documents can name the class. Without it, "Everything" would
// be refused like any unknown behaviour.
void reg(Registry& r) { r.add<Everything>("Everything", false); }

TEST(Documents, EveryFieldKindBindsAndOmittedFieldsKeepTheirDefaults) {
    TestGame tg(reg);
    // Entity a comes first and points at b and b's components, which are still to come in the
    // text, so references can be resolved only once the whole scene is known.
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"a","components":[{"type":"Everything","flag":true,"count":-3,"speed":2,"label":"hi",
          "v2":[1,2],"v3":[1,2,3],"tint":"#ff000080","ground":["Ground","Player"],"mood":"angry",
          "numbers":[4,5,6],"other":"#b","where":"#b","source":"#b","peer":"#b/Everything",
          "list":["#b","#a",null],"blueprint":"#b"}]},
        {"id":"b","components":[{"type":"AudioSource"},{"type":"Everything"}]}]})"));
    auto* a = tg.get<Everything>("a");
    auto* b = tg.get<Everything>("b");
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->count, -3);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->v3, Vec3(1, 2, 3));
    // The last two digits of the colour are its alpha: 80 in hex is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_TRUE(a->ground.contains(tg->settings().layerIndex("Ground")));
    EXPECT_TRUE(a->ground.contains(tg->settings().layerIndex("Player")));
    EXPECT_FALSE(a->ground.contains(0));
    EXPECT_EQ(a->mood, Mood::Angry);
    EXPECT_EQ(a->numbers, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(a->other.get(), tg.byId("b")) << "a forward reference";
    // The same text "#b" gives the entity, its transform or its audio source, depending on the
    // type of the field that receives it.
    EXPECT_EQ(a->where.get(), &tg.byId("b")->transform());
    EXPECT_EQ(a->source.get(), tg.get<AudioSource>("b"));
    EXPECT_EQ(a->peer.get(), b) << "a behaviour of a class";
    // The null keeps its place in the list, so the size is three and the later checks by index
    // hold.
    ASSERT_EQ(a->list.size(), 3u);
    EXPECT_EQ(a->list[1].get(), tg.byId("a"));
    EXPECT_FALSE(a->list[2]) << "left empty on purpose";
    EXPECT_TRUE(a->blueprint);
    // b sets no fields at all, so what it shows are the class's own defaults.
    EXPECT_EQ(b->count, 7) << "defaults stay";
    EXPECT_EQ(b->label, "default");
    EXPECT_FALSE(b->other);
}

TEST(Documents, OperationsAreCallableByName) {
    TestGame tg(reg);
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"Everything"}]}]})"));
    auto* a = tg.get<Everything>("a");
    EXPECT_TRUE(invokeOperation(*a, "poke"));
    EXPECT_FALSE(invokeOperation(*a, "Poke")) << "names are exact";
    // One call counted: the misspelt name returned false and ran nothing.
    EXPECT_EQ(a->pokes, 1);
}

// What a text editor may leave around a document: a byte-order mark is no part of it; a NUL
// byte is no JSON, wherever it stands.
TEST(Documents, AByteOrderMarkIsReadPastAndANulByteIsRefused) {
    TestGame tg(reg);
    std::string error;
    EXPECT_TRUE(tg.load("\xEF\xBB\xBF{\"entities\":[{\"id\":\"a\"}]}", &error)) << error;
    EXPECT_NE(tg.byId("a"), nullptr);
    TestGame other(reg);
    // Joined from pieces because a single literal would end at its NUL when turned into a string.
    // The first document is 15 characters long, so the NUL is column 16. A reader that stopped
    // there would accept the valid part before it and never see the rest.
    const std::string nul = std::string("{\"entities\":[]}") + '\0' + "{\"entities\":[{\"id\":\"b\"}]}";
    EXPECT_FALSE(other.load(nul, &error));
    EXPECT_NE(error.find("not valid JSON at line 1, column 16"), std::string::npos) << error;
}

// Text of every script loads as written; a byte sequence that is no UTF-8 is refused where it
// starts, whatever comes before it in the line.
TEST(Documents, UnicodeTextLoadsAndBrokenUtf8IsRefusedWhereItStands) {
    TestGame tg(reg);
    std::string error;
    const std::string tag = "Zo\xC3\xAB \xE2\x98\x85 \xF0\x9F\x8E\x88 \xE0\xA4\x95";  // 2, 3 and 4 bytes
    ASSERT_TRUE(tg.load("{\"entities\":[{\"id\":\"a\",\"tag\":\"" + tag + "\"}]}", &error)) << error;
    // The text must come back byte for byte, with nothing replaced or normalised.
    EXPECT_EQ(tg.byId("a")->tag(), tag);

    // The two overlong forms would both decode to 2F, a plain slash, which has a one-byte form.
    // The surrogate would be U+D800, and the bytes past the end would give U+110000. The sequence
    // cut short runs into the closing quote, which must not be taken for its third byte.
    struct Case {
        const char* what;
        const char* bytes;
    } cases[] = {
        {"a continuation byte alone", "\x80"},
        {"an overlong slash", "\xC0\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF"},
        {"a surrogate", "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"a sequence cut short", "\xE2\x82"},
        {"a lead byte no character has", "\xFF"},
    };
    for (const auto& c : cases) {
        TestGame other(reg);
        // The bad bytes start at column 21, inside the third eight-byte stride.
        EXPECT_FALSE(other.load(std::string("{\"entities\":[{\"id\":\"") + c.bytes + "\"}]}", &error)) << c.what;
        // The column is that of the first bad byte, even where the fault shows only later: the
        // sequence cut short is known to be broken at column 23 but is reported at 21.
        EXPECT_NE(error.find("not valid JSON at line 1, column 21"), std::string::npos) << c.what << ": " << error;
    }
}

// Each bad document must be refused with a message naming the file, the entity and the field.
TEST(Documents, BadDataRejectsTheSceneWithAMessageNamingFileEntityAndField) {
    struct Case {
        const char* what;
        const char* json;
        // Pieces the message must contain, not its full wording, so a message can be reworded as
        // long as it still says where and what.
        std::vector<const char*> mentions;
    } cases[] = {
        {"not JSON", R"({"entities":[{"id":"a",}]})", {"fixture.json", "not valid JSON", "line 1"}},
        {"number out of range", R"({"entities":[{"id":"a","position":[1e999,0]}]})", {"fixture.json", "not valid JSON"}},
        {"text after the document", R"({"entities":[]} {})", {"fixture.json", "not valid JSON", "line 1"}},
        {"a broken UTF-8 byte in a string", "{\"entities\":[{\"id\":\"a\xff\"}]}", {"fixture.json", "not valid JSON"}},
        {"a raw line break in a string", "{\"entities\":[{\"id\":\"a\nb\"}]}", {"fixture.json", "not valid JSON", "line 1"}},
        {"unknown behaviour", R"({"entities":[{"id":"a","components":[{"type":"Everythng"}]}]})", {"'a'", "Everythng"}},
        {"unknown field", R"({"entities":[{"id":"a","components":[{"type":"Everything","cuont":1}]}]})",
         {"'a'", "Everything", "cuont"}},
        {"wrong type", R"({"entities":[{"id":"a","components":[{"type":"Everything","count":"three"}]}]})",
         {"'a'", "Everything.count", "whole number"}},
        {"fraction for an int", R"({"entities":[{"id":"a","components":[{"type":"Everything","count":1.5}]}]})",
         {"Everything.count"}},
        {"dangling reference", R"({"entities":[{"id":"a","components":[{"type":"Everything","other":"#ghost"}]}]})",
         {"'a'", "Everything.other", "ghost"}},
        {"reference of the wrong kind", R"({"entities":[{"id":"a","components":[{"type":"Everything","source":"#a"}]}]})",
         {"Everything.source", "AudioSource"}},
        {"bad list element", R"({"entities":[{"id":"a","components":[{"type":"Everything","numbers":[1,"x"]}]}]})",
         {"numbers[1]"}},
        {"unknown enum value", R"({"entities":[{"id":"a","components":[{"type":"Everything","mood":"sad"}]}]})",
         {"Everything.mood", "angry"}},
        {"unknown layer", R"({"entities":[{"id":"a","layer":"Lava"}]})", {"'a'", "layer", "Lava"}},
        {"unknown entity key", R"({"entities":[{"id":"a","positon":[1,2]}]})", {"'a'", "positon"}},
        {"duplicate id", R"({"entities":[{"id":"a"},{"id":"a"}]})", {"'a'", "duplicate"}},
        {"missing template", R"({"entities":[{"id":"a","components":[{"type":"Everything","blueprint":"@nothing"}]}]})",
         {"Everything.blueprint", "nothing"}},
        {"dangling parent", R"({"entities":[{"id":"a","parent":"#nobody"}]})", {"'a'", "parent", "nobody"}},
    };
    for (const Case& c : cases) {
        // Each document gets its own game, so the empty scene checked below is not the work of an
        // earlier case.
        TestGame tg(reg);
        std::string error;
        EXPECT_FALSE(tg.load(c.json, &error)) << c.what;
        for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(tg->scene().size(), 0u) << c.what << ": nothing of a refused scene remains";
    }
}

// Null and the empty string both mean no reference, and the scene loads. A name that matches no
// entity, like "#ghost" above, is an error instead.
TEST(Documents, EmptyReferencesAreFine) {
    TestGame tg(reg);
    std::string error;
    EXPECT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"Everything","other":null,"peer":""}]}]})", &error))
        << error;
    EXPECT_FALSE(tg.get<Everything>("a")->other);
}

TEST(Documents, IncludedTemplatesArePrefixedResolveInsideAndTakeOverrides) {
    // This game only lends its temporary folder. The template is written there before the game
    // that reads it is made.
    TestGame tg(reg, "");
    const std::string assets = tg.tempDir() + "/assets";
    std::filesystem::create_directories(assets + "/templates");
    std::ofstream(assets + "/templates/hud.json") << R"({"id":"hud","children":[
        {"id":"heart","tag":"h","components":[{"type":"Everything","other":"#hud","peer":"#label/Everything"}]},
        {"id":"label","components":[{"type":"Everything","label":"level"}]}]})";
    TestGame g(reg, assets);
    std::string error;
    // Ids from the template get the instance's id in front: heart becomes "top.heart" and
    // "second.heart". Overrides use the ids as the template writes them, so "#label/Everything"
    // here means top.label, while the rest of the scene has to write "#top.heart".
    ASSERT_TRUE(g.load(R"({"entities":[
        {"id":"top","template":"@hud","position":[3,0],"overrides":{"#label/Everything":{"label":"level 7"}}},
        {"id":"second","template":"@hud"},
        {"id":"gm","components":[{"type":"Everything","other":"#top.heart"}]}]})", &error)) << error;
    auto* heart = g.get<Everything>("top.heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->other.get(), g.byId("top")) << "the template's root id means this copy's root";
    EXPECT_EQ(heart->peer.get(), g.get<Everything>("top.label"));
    EXPECT_EQ(g.get<Everything>("top.label")->label, "level 7");
    // The override belongs to one instance and must not reach the shared template, so the second
    // copy keeps the template's text.
    EXPECT_EQ(g.get<Everything>("second.label")->label, "level");
    EXPECT_EQ(g.get<Everything>("second.heart")->other.get(), g.byId("second"));
    EXPECT_EQ(g.get<Everything>("gm")->other.get(), g.byId("top.heart"));
    // heart sets no position of its own, so the 3 comes from its instance's root: position() takes
    // the parents into account.
    EXPECT_EQ(g.byId("top.heart")->transform().position().x, 3);
}

TEST(Documents, InstanceIdsWithDotsOfTheirOwnFindWhatTheirTemplateNamesOrSayWhatIsMissing) {
    // The walk out of a template instance's scope never got past "." and hung the loader on
    // an id like ".z" (found by the fuzzer).
    TestGame tg(reg, "");
    const std::string assets = tg.tempDir() + "/assets";
    std::filesystem::create_directories(assets + "/templates");
    // pin looks in two directions: "#badge" is the template's own root and must become the
    // instance, while "#gm" is not in the template and has to be found in the scene around it.
    std::ofstream(assets + "/templates/badge.json") << R"({"id":"badge","children":[
        {"id":"pin","components":[{"type":"Everything","other":"#gm","peer":"#badge/Everything"}]}],
        "components":[{"type":"Everything"}]})";
    // A dot also joins an instance's id to the ids inside it, as in ".z.pin", so these ids put
    // extra dots at the start, in the middle and at the end of a scope's name.
    for (const char* id : {".z", "a..b", "..", "z."}) {
        SCOPED_TRACE(id);
        // The object is left open on purpose: the first load closes it as it is, and the second
        // adds overrides before closing it.
        const std::string instance = std::string(R"({"id":")") + id + R"(","template":"@badge")";
        TestGame g(reg, assets);
        std::string error;
        ASSERT_TRUE(g.load(R"({"entities":[)" + instance + R"(},{"id":"gm"}]})", &error)) << error;
        auto* pin = g.get<Everything>(std::string(id) + ".pin");
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->other.get(), g.byId("gm"));
        EXPECT_EQ(pin->peer.get(), g.get<Everything>(id));

        TestGame h(reg, assets);
        // The override replaces "#gm" with a name found nowhere, so the search runs out through
        // all the scopes and has to end with a message.
        EXPECT_FALSE(h.load(R"({"entities":[)" + instance + R"(,"overrides":{"#pin/Everything":{"other":"#ghost"}}}]})",
                            &error));
        EXPECT_NE(error.find("no entity 'ghost'"), std::string::npos) << error;
    }
}

}  // namespace

// A document is read in one pass straight into its definitions: a key given twice keeps its
// last value, as in any JSON object, and of several unknown keys the message names the first
// in alphabetical order.
TEST(Documents, RepeatedAndUnknownKeysAreReadAsInAnyJsonObject) {
    {
        TestGame tg(reg);
        // "Nothing" is not a registered class, so the load can succeed only if the type is looked
        // up after its last value is known. The fields between the two counts must survive the
        // repetition.
        ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","tag":"x","tag":"y","components":[
            {"type":"Nothing","type":"Everything","count":1,"label":"one","count":2}]}]})"));
        EXPECT_EQ(tg.byId("a")->tag(), "y");
        EXPECT_EQ(tg.get<Everything>("a")->count, 2);
        EXPECT_EQ(tg.get<Everything>("a")->label, "one");
    }
    // Every field at once, in the reverse of the order the class declares them, two given twice:
    // a large object, looked up against its declaration's order.
    const std::string all = R"("sound":"","blueprint":null,"list":[],"peer":null,"source":null,"where":null,"other":null,)"
                            R"("numbers":[4,5],"mood":"angry","ground":[],"tint":"#ff0000","v3":[1,2,3],"v2":[4,5],)"
                            R"("label":"first","speed":2.5,"count":1,"flag":true,"count":3,"label":"last")";
    {
        TestGame tg(reg);
        std::string error;
        ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"Everything",)" + all + "}]}]}", &error)) << error;
        const Everything& e = *tg.get<Everything>("a");
        // count and label are each given again after other keys, and the later values, 3 and
        // "last", win.
        EXPECT_EQ(e.count, 3);
        EXPECT_EQ(e.label, "last");
        EXPECT_TRUE(e.flag);
        EXPECT_FLOAT_EQ(e.speed, 2.5f);
        EXPECT_EQ(e.mood, Mood::Angry);
        EXPECT_EQ(e.numbers, (std::vector<int32_t>{4, 5}));
        EXPECT_FLOAT_EQ(e.v2.y, 5);
        EXPECT_FLOAT_EQ(e.v3.z, 3);
        EXPECT_FLOAT_EQ(e.tint.r, 1);
    }
    // In each document the alphabetically later key comes first, so a reader that reported the
    // first unknown key it met would name the wrong one. The cases cover the entity, the component
    // and the top level.
    struct Case {
        const char* json;
        const char* named;
    } cases[] = {
        {R"({"entities":[{"id":"a","zeta":1,"alpha":2}]})", "\"alpha\""},
        {R"({"entities":[{"id":"a","components":[{"type":"Everything","zz":1,"aa":2}]}]})", "\"aa\""},
        {R"({"zz":1,"entities":[],"aa":2})", "\"aa\""},
        {nullptr, "\"aa\""},  // the large object above with two unknown fields
    };
    for (const Case& c : cases) {
        TestGame tg(reg);
        std::string error;
        // The unknown keys stand at the two ends of the large object, with all the known fields
        // between them, so the message can be settled only after the whole object is read.
        const std::string json =
            c.json ? c.json : R"({"entities":[{"id":"a","components":[{"type":"Everything","zz":1,)" + all + R"(,"aa":2}]}]})";
        EXPECT_FALSE(tg.load(json, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// A scene loaded again is built from what was read last time only while its file says the same.
TEST(Documents, ASceneLoadedAgainIsItsFileAsItIsNow) {
    // All loads here use the scene name "same", so the name alone cannot decide whether the
    // earlier reading still holds; the text has to be compared with it.
    TestGame tg(reg);
    const char* one = R"({"entities":[{"id":"a","components":[{"type":"Everything","count":1}]}]})";
    const char* five = R"({"entities":[{"id":"a","components":[{"type":"Everything","count":5}]}]})";
    ASSERT_TRUE(tg.load(one, nullptr, "same"));
    EXPECT_EQ(tg.get<Everything>("a")->count, 1);
    ASSERT_TRUE(tg.load(five, nullptr, "same"));
    EXPECT_EQ(tg.get<Everything>("a")->count, 5) << "the file changed: read again";
    Everything* before = tg.get<Everything>("a");
    // Changes the living object only. The next load must give 5 again, which shows that play does
    // not write back into the remembered definitions. The pointer is not used after that load,
    // since its entity is replaced.
    before->count = 9;
    ASSERT_TRUE(tg.load(five, nullptr, "same"));
    EXPECT_EQ(tg.get<Everything>("a")->count, 5) << "built anew from the same definitions";
    std::string error;
    // The good reading under this name must not hide the new fault: the changed text is read and
    // refused.
    EXPECT_FALSE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"Everything","count":"x"}]}]})", &error, "same"));
    EXPECT_NE(error.find("Everything.count"), std::string::npos) << error;
}
