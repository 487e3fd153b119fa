// Families: one implementation under many class names, each member with its row,
// its own type for references, and the short field declarations.

#include <gtest/gtest.h>

#include "platform/core/Reflect.h"
#include "platform/data/Family.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// One implementation, Lamp, is given three concrete classes that differ in a constant row and, for
// lamp3, in one added field. registerLamps puts the family into a registry, TestGame loads
// entities from JSON by member name, and the tests then look the components up by their C++ class.
// One test follows a good load through rows, resolved references and a named operation; the other
// checks the message of a load that is refused.
class Lamp : public Behaviour {
public:
    struct Row {
        float brightness = 1;
        bool blinks = false;
    };
    float watts = 0;
    std::string label;
    Ref<Entity> wire;
    int switched = 0;

    void reflect(Reflect& r) override {
        RS_FIELDS(r, watts, label, wire);
        RS_OPS(r, toggle);
    }
    void toggle() { ++switched; }
    const Row& row() const { return row_; }

protected:
    explicit Lamp(const Row& row) : row_(row) {}

private:
    // A reference, not a copy: the row handed to the constructor must outlive the lamp.
    const Row& row_;
};

class lamp final : public Member<Lamp, lamp> {};
class lamp2 final : public Member<Lamp, lamp2> {};

// A member with one more field of its own.
class lamp3 final : public Member<Lamp, lamp3> {
public:
    Ref<lamp2> partner;  // only a lamp2 will do
    void reflect(Reflect& r) override {
        // This override hides Lamp's, so without the call lamp3 would describe partner alone and
        // lose watts, label, wire and toggle.
        Lamp::reflect(r);
        RS_FIELDS(r, partner);
    }
};

// Row fields left out keep their defaults: lamp has brightness 1, and lamp3 has brightness 3
// without blinking.
const Family<Lamp> lamps{
    RS_MEMBER(lamp, {}),
    RS_MEMBER(lamp2, {.brightness = 2, .blinks = true}),
    RS_MEMBER(lamp3, {.brightness = 3}),
};

void registerLamps(Registry& r) { r.add(lamps); }

TEST(Families, EachMemberIsRegisteredUnderItsNameWithItsRow) {
    TestGame tg{registerLamps};
    for (const char* name : {"lamp", "lamp2", "lamp3"}) {
        const TypeInfo* info = tg.registry().find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->behaviour);
        EXPECT_EQ(info->family, "lamp");
    }
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"a","components":[{"type":"lamp","watts":5,"label":"hall","wire":"#b"}]},
        {"id":"b","components":[{"type":"lamp2"}]},
        {"id":"c","components":[{"type":"lamp3","partner":"#b"}]}]})"));
    lamp* a = tg.get<lamp>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->watts, 5);
    EXPECT_EQ(a->label, "hall");
    EXPECT_EQ(a->wire.get(), tg.byId("b"));
    EXPECT_EQ(a->row().brightness, 1);
    EXPECT_FALSE(a->row().blinks);
    EXPECT_EQ(tg.get<lamp2>("b")->row().brightness, 2);
    EXPECT_TRUE(tg.get<lamp2>("b")->row().blinks);
    EXPECT_EQ(tg.get<lamp3>("c")->row().brightness, 3);
    // "#b" names only an entity; the type of the field decides what is stored. Here it is b's
    // lamp2 component, while wire above, a Ref<Entity>, got the entity itself.
    EXPECT_EQ(tg.get<lamp3>("c")->partner.get(), tg.get<lamp2>("b"));
    // A member is not another member: the lookup by class tells them apart.
    EXPECT_EQ(tg.get<lamp2>("a"), nullptr);
    EXPECT_TRUE(invokeOperation(*a, "toggle"));
    EXPECT_EQ(a->switched, 1);
}

TEST(Families, AReferenceToOneMemberRefusesAnother) {
    TestGame tg{registerLamps};
    std::string error;
    EXPECT_FALSE(tg.load(R"({"entities":[
        {"id":"a","components":[{"type":"lamp"}]},
        {"id":"c","components":[{"type":"lamp3","partner":"#a"}]}]})",
                         &error));
    EXPECT_NE(error.find("entity 'c': lamp3.partner: entity 'a' has no lamp2"), std::string::npos) << error;
}

}  // namespace
