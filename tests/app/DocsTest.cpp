// The documents must keep up with the code: the scene format describes every
// component of the runtime with each of its fields where that component is
// described, the controls document every control number, and the README's
// controls are the ones the game binds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/Reflect.h"
#include "platform/data/PlatformTypes.h"
#include "platform/data/Registry.h"
#include "platform/input/BindableControls.h"
#include "player/PlayerControls.h"

namespace {

std::string document(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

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

int headingLevel(const std::string& line) {
    size_t n = 0;
    while (n < line.size() && line[n] == '#') ++n;
    return n > 0 && n < line.size() && line[n] == ' ' ? int(n) : 0;
}

// Where the document describes `type`: its row in a table of types ("| `Type` | ..."),
// any shared list that row names ("... and the shape fields" takes the paragraph "The
// shape fields: ..."), and any section whose heading names it.
std::string descriptionOf(const std::vector<std::string>& doc, const std::string& type) {
    const std::string cell = "| `" + type + "` |";
    std::string out;
    for (size_t i = 0; i < doc.size(); ++i) {
        const std::string& line = doc[i];
        if (line.rfind(cell, 0) == 0) {
            out += line + "\n";
            static const std::regex shared("the (\\w+) fields");
            for (std::sregex_iterator m(line.begin(), line.end(), shared), end; m != end; ++m) {
                const std::string start = "The " + (*m)[1].str() + " fields:";
                for (size_t j = 0; j < doc.size(); ++j)
                    if (doc[j].rfind(start, 0) == 0)
                        for (size_t k = j; k < doc.size() && !doc[k].empty(); ++k) out += doc[k] + "\n";
            }
        }
        const int level = headingLevel(line);
        if (level > 0 && line.find("`" + type + "`") != std::string::npos)
            for (size_t k = i; k < doc.size(); ++k) {
                const int l = headingLevel(doc[k]);
                if (k > i && l > 0 && l <= level) break;
                out += doc[k] + "\n";
            }
    }
    return out;
}

TEST(SceneFormatDocument, DescribesEveryRuntimeComponentWithEachFieldUnderItsOwnType) {
    const std::vector<std::string> doc = linesOf(document(RS_SOURCE_DIR "/docs/scene-format.md"));
    ASSERT_FALSE(doc.empty());
    rs::Registry registry;
    rs::registerPlatformTypes(registry);
    for (const rs::TypeInfo* t : registry.all()) {
        SCOPED_TRACE(t->name);
        const std::string described = descriptionOf(doc, t->name);
        EXPECT_FALSE(described.empty()) << t->name << " has no row in a table of types and no section of its own";
        auto instance = registry.create(*t);
        FieldNames f(instance.get());
        instance->reflect(f);
        for (const std::string& n : f.names)
            EXPECT_NE(described.find("`" + n + "`"), std::string::npos) << t->name << "." << n << " is not described with it";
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

// ---- README -----------------------------------------------------------------------

// The cells of the README's row that begins with `| first |`.
std::vector<std::string> tableRow(const std::string& text, const std::string& first) {
    for (const std::string& line : linesOf(text)) {
        if (line.rfind("| " + first + " |", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        for (std::string c; std::getline(ss, c, '|');) {
            const size_t a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : c.substr(a, b - a + 1));
        }
        return cells;
    }
    return {};
}

TEST(Readme, ThePlayControlsItNamesAreTheOnesTheGameBinds) {
    const std::string readme = document(RS_SOURCE_DIR "/README.md");
    const nlohmann::json actions = nlohmann::json::parse(document(RS_SOURCE_DIR "/assets/input/playeraction1.json"));
    std::vector<std::pair<std::string, std::string>> bound;  // path, action
    for (const auto& map : actions["maps"])
        if (map["name"] == "Player")
            for (const auto& b : map["bindings"]) bound.emplace_back(b["path"].get<std::string>(), b["action"].get<std::string>());
    ASSERT_FALSE(bound.empty());
    // A player control's default acts as the document's control it stands for.
    for (const rs::BindingSlot& slot : playerControls().slots)
        for (size_t i = 0, n = bound.size(); i < n; ++i)
            if (!slot.standsFor.empty() && bound[i].first == slot.standsFor) bound.emplace_back(slot.defaultControl, bound[i].second);
    // How the README spells controls, longest first so "south button (A)" is not read as the key A.
    const std::vector<std::pair<std::string, std::string>> spelled = {
        {"south button (A)", "<Gamepad>/buttonSouth"}, {"left stick", "<Gamepad>/leftStick"}, {"d-pad", "<Gamepad>/dpad"},
        {"Space", "<Keyboard>/space"}, {"←", "<Keyboard>/leftArrow"}, {"→", "<Keyboard>/rightArrow"},
        {"A", "<Keyboard>/a"}, {"D", "<Keyboard>/d"}};
    const struct {
        const char* row;
        const char* action;
    } rows[] = {{"roll", "Move"}, {"jump", "jump"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const std::vector<std::string> cells = tableRow(readme, r.row);
        ASSERT_GE(cells.size(), 3u) << "README has no \"| " << r.row << " |\" row";
        for (size_t column : {1, 2}) {  // keyboard, gamepad
            std::string rest = cells[column];
            for (const auto& [words, path] : spelled) {
                const size_t at = rest.find(words);
                if (at == std::string::npos) continue;
                rest.erase(at, words.size());
                const bool isBound = std::any_of(bound.begin(), bound.end(), [&](const auto& b) {
                    return b.second == r.action && b.first.rfind(path, 0) == 0;
                });
                EXPECT_TRUE(isBound) << "README says \"" << words << "\" does \"" << r.row << "\"; the game binds no " << path;
            }
            EXPECT_EQ(rest.find_first_not_of(" ,or"), std::string::npos) << "a control this test cannot read: \"" << rest << "\"";
        }
    }
}

}  // namespace
