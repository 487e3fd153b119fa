// The scene format document must keep up with the code: every component a designer can
// write, and each of its fields, appears in it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameTypes.h"
#include "platform/core/Reflect.h"
#include "platform/input/BindableControls.h"
#include "platform/data/Registry.h"

namespace {

class FieldNames final : public rs::Reflect {
public:
    using Reflect::Reflect;
    std::vector<std::string> names;

protected:
    void add(const char* n) {
        if (*n) names.emplace_back(n);
    }
    void field(const char* n, bool&) override { add(n); }
    void field(const char* n, int32_t&) override { add(n); }
    void field(const char* n, float&) override { add(n); }
    void field(const char* n, std::string&) override { add(n); }
    void field(const char* n, rs::Vec2&) override { add(n); }
    void field(const char* n, rs::Vec3&) override { add(n); }
    void field(const char* n, rs::Color&) override { add(n); }
    void field(const char* n, rs::LayerMask&) override { add(n); }
    void field(const char* n, rs::TemplateRef&) override { add(n); }
    void field(const char* n, rs::ClipRef&) override { add(n); }
    void field(const char* n, rs::RefSlot&) override { add(n); }
    void field(const char* n, rs::ListSlot&) override { add(n); }
    void field(const char* n, rs::EnumSlot&) override { add(n); }
};

std::string document(const char* path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SceneFormatDocument, NamesEveryComponentAndEachOfItsFields) {
    const std::string doc = document(RS_SOURCE_DIR "/docs/scene-format.md");
    ASSERT_FALSE(doc.empty());
    rs::Registry registry;
    registerAllTypes(registry);
    for (const rs::TypeInfo* t : registry.all()) {
        if (t->behaviour || !t->listed) continue;
        EXPECT_NE(doc.find("`" + t->name + "`"), std::string::npos) << t->name << " is not described";
        auto instance = registry.create(*t);
        FieldNames f(instance.get());
        instance->reflect(f);
        for (const std::string& n : f.names)
            EXPECT_NE(doc.find("`" + n + "`"), std::string::npos) << t->name << "." << n << " is not described";
    }
}

// Saved choices are control numbers: the document lists each one, and a control slipped into
// the middle of the list (which would change what every saved number means) shows here.
TEST(ControlsDocument, ListsEveryControlNumberAsTheGameKeepsIt) {
    const std::string doc = document(RS_SOURCE_DIR "/docs/controls.md");
    ASSERT_FALSE(doc.empty());
    int listed = 0;
    for (int code = 1; !rs::bindableControl(code).empty(); ++code, ++listed)
        EXPECT_NE(doc.find("| " + std::to_string(code) + " | `" + rs::bindableControl(code) + "` |"), std::string::npos)
            << code << " " << rs::bindableControl(code);
    EXPECT_GT(listed, 100);
    EXPECT_EQ(rs::bindableCode("<Keyboard>/a"), 1) << "the first number ever given";
    EXPECT_EQ(rs::bindableCode("<Gamepad>/start"), 100);
}

}  // namespace
