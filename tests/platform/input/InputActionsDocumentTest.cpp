// Input-actions documents: the game's own document, and the faults that refuse one.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputActionsDocument.h"

using namespace rs;

namespace {

// Reads input-actions JSON into an InputActionsDocument and checks both success and refusal. The
// game's own document is loaded from the source tree and compared with fixed lists; bindings and
// control schemes are first turned into one line of text each, so that a single comparison covers
// content and order. Small documents with a fault in them then go through parseInputActions, which
// must return false, explain the fault and leave no maps behind. A path that does not exist must
// fail in loadInputActions with the path in the message.
const std::string kGameDocument = RS_SOURCE_DIR "/assets/input/playeraction1.json";

// Gives the first map with this name, or null if there is none. The pointer leads into d.maps, so
// it holds only while the document lives and its maps are not changed.
const InputActionMapDef* mapNamed(const InputActionsDocument& d, const std::string& name) {
    for (const auto& m : d.maps)
        if (m.name == name) return &m;
    return nullptr;
}

// Renders one binding as text, with parts indented under their composite. A part named negative
// with path <Gamepad>/dpad/left and action Move becomes "  negative <Gamepad>/dpad/left -> Move";
// groups, if there are some, follow in brackets, as in "jump [Gamepad]".
std::string describe(const InputBinding& b) {
    std::string s = b.isComposite ? "composite " : b.isPartOfComposite ? "  " + b.name + " " : "";
    return s + b.path + " -> " + b.action + (b.groups.empty() ? "" : " [" + b.groups + "]");
}

}  // namespace

TEST(InputActionsDocument, TheGameDocumentHoldsExactlyThePlayerControls) {
    InputActionsDocument doc;
    std::string err;
    ASSERT_TRUE(loadInputActions(kGameDocument, doc, &err)) << err;

    ASSERT_EQ(doc.maps.size(), 3u);
    EXPECT_EQ(doc.maps[0].name, "Player");
    EXPECT_EQ(doc.maps[1].name, "UI");
    EXPECT_EQ(doc.maps[2].name, "New action map");

    const InputActionMapDef& player = doc.maps[0];
    ASSERT_EQ(player.actions.size(), 2u);
    EXPECT_EQ(player.actions[0].name, "Move");
    EXPECT_EQ(player.actions[0].type, InputActionType::Value);
    EXPECT_EQ(player.actions[0].expectedControlType, "Axis");
    EXPECT_TRUE(player.actions[0].initialStateCheck);
    EXPECT_EQ(player.actions[1].name, "jump");
    EXPECT_EQ(player.actions[1].type, InputActionType::PassThrough);
    EXPECT_EQ(player.actions[1].expectedControlType, "Button");
    EXPECT_FALSE(player.actions[1].initialStateCheck);

    std::vector<std::string> bindings;
    for (const auto& b : player.bindings) bindings.push_back(describe(b));
    // Move is driven by two composites of the same kind. A part belongs to the composite before
    // it, so the order of the entries carries meaning and is compared along with their text.
    const std::vector<std::string> expected{
        "composite 1DAxis -> Move",
        "  negative <Gamepad>/dpad/left -> Move",
        "  positive <Gamepad>/dpad/right -> Move",
        "composite 1DAxis -> Move",
        "  negative <Keyboard>/leftArrow -> Move",
        "  positive <Keyboard>/rightArrow -> Move",
        "<Gamepad>/buttonSouth -> jump [Gamepad]",
        "<Keyboard>/space -> jump [Keyboard&Mouse]",
    };
    EXPECT_EQ(bindings, expected);

    const InputActionMapDef* ui = mapNamed(doc, "UI");
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> uiActions;
    for (const auto& a : ui->actions) uiActions.push_back(a.name);
    EXPECT_EQ(uiActions, (std::vector<std::string>{"Navigate", "Submit", "Cancel", "Point", "Click", "ScrollWheel",
                                                    "MiddleClick", "RightClick", "TrackedDevicePosition",
                                                    "TrackedDeviceOrientation"}));

    const InputActionMapDef* extra = mapNamed(doc, "New action map");
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(extra->actions.size(), 1u);
    EXPECT_EQ(extra->actions[0].name, "New action");
    EXPECT_EQ(extra->actions[0].type, InputActionType::Button);
    ASSERT_EQ(extra->bindings.size(), 1u);
    EXPECT_EQ(extra->bindings[0].path, "");

    std::vector<std::string> schemes;
    for (const auto& s : doc.controlSchemes) {
        std::string line = s.name + " =";
        // An optional device would get a question mark. The expected lines have none, so every
        // device listed there is a required one.
        for (const auto& d : s.devices) line += " " + d.devicePath + (d.isOptional ? "?" : "");
        // Bindings refer to a scheme by its group, not by its name. In this document the two are
        // equal, so [Gamepad] in a binding line above means the scheme Gamepad.
        EXPECT_EQ(s.bindingGroup, s.name);
        schemes.push_back(line);
    }
    EXPECT_EQ(schemes, (std::vector<std::string>{"Keyboard&Mouse = <Keyboard> <Mouse>", "Gamepad = <Gamepad>",
                                                  "Touch = <Touchscreen>", "Joystick = <Joystick>",
                                                  "XR = <XRController>"}));
}

TEST(InputActionsDocument, AFaultyDocumentIsRefusedWithTheEntryNamed) {
    // A valid scheme shared by the cases that go through doc(), which leaves the fault to the
    // maps. It offers no group "Keyboard", and the binding group case depends on that.
    const std::string schemes = R"("controlSchemes": [{"name": "Pad", "devices": [{"devicePath": "<Gamepad>"}]}])";
    // The text lands inside the maps array, so a case may pass several maps separated by commas,
    // as the one with two maps named "P" does.
    auto doc = [&](const std::string& maps) { return "{" + schemes + ", \"maps\": [" + maps + "]}"; };
    // A valid action. Most cases use it once as a sound base; used twice in one map it is itself
    // the fault.
    const std::string move = R"({"name": "Move", "type": "Value", "expectedControlType": "Axis"})";
    // The message is a fragment looked for anywhere in the error. Entries without a usable name
    // are numbered from 1: the part "up" that follows its composite is binding 2.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"controlSchemes": []})", "\"maps\" is missing"},
        {doc(R"({"name": "P", "actions": [{"name": "Move", "type": "Sometimes"}]})"),
         "map \"P\", action \"Move\": unknown type \"Sometimes\""},
        {doc(R"({"name": "P", "actions": [)" + move + "," + move + "]}"), "map \"P\", action \"Move\": a second action"},
        {doc(R"({"name": "P"}, {"name": "P"})"), "map \"P\": a second map"},
        {doc(R"({"name": "P", "actions": [)" + move + R"(], "bindings": [{"path": "<Keyboard>/space", "action": "Jump"}]})"),
         "map \"P\", binding 1 (\"<Keyboard>/space\"): action \"Jump\" is not in the map"},
        {doc(R"({"name": "P", "actions": [)" + move +
             R"(], "bindings": [{"path": "<Gamepad>/buttonSouth", "action": "Move", "groups": "Keyboard"}]})"),
         "binding 1 (\"<Gamepad>/buttonSouth\"): binding group \"Keyboard\" is not a control scheme's group"},
        {doc(R"({"name": "P", "actions": [)" + move +
             R"(], "bindings": [{"name": "negative", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true}]})"),
         "binding 1 (\"<Keyboard>/a\"): a composite part without a composite before it"},
        {doc(R"({"name": "P", "actions": [)" + move + R"(], "bindings": [{"path": "1DAxis", "action": "Move", "isComposite": true},
              {"name": "up", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true}]})"),
         "binding 2 (\"<Keyboard>/a\"): a 1DAxis composite has no part \"up\""},
        {doc(R"({"name": "P", "actions": [)" + move + R"(], "bindings": [{"path": "1DAxis", "action": "Move", "isComposite": true}]})"),
         "the composite before this entry has no parts"},
        {doc(R"({"name": "P", "actions": [)" + move + R"(], "bindings": [{"path": "3DCube", "action": "Move", "isComposite": true}]})"),
         "unknown composite \"3DCube\""},
        {doc(R"({"name": "P", "actions": [)" + move + R"(], "bindings": [{"path": "Keyboard/space", "action": "Move"}]})"),
         "binding 1 (\"Keyboard/space\"): malformed control path"},
        {doc(R"({"name": "P", "actions": [{"name": "Move", "type": "Value", "expectedControl": "Axis"}]})"),
         "map \"P\", action 1: unknown key \"expectedControl\""},
        {R"({"maps": [], "controlSchemes": [{"name": "Pad", "devices": [{"devicePath": "Gamepad"}]}]})",
         "control scheme 1, device 1: device path \"Gamepad\" must look like \"<Keyboard>\""},
    };
    for (const Case& c : cases) {
        InputActionsDocument out;
        std::string err;
        // "bad.json" is only a label, as the content comes from the string; the parser puts it in
        // front of its message.
        EXPECT_FALSE(parseInputActions(c.text, "bad.json", out, &err)) << c.text;
        EXPECT_NE(err.find("bad.json: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in: " << err;
        // With two maps named "P" the first has no fault, yet it must not show up here: a refused
        // document yields no partial result.
        EXPECT_TRUE(out.maps.empty());
    }
}

TEST(InputActionsDocument, AMissingFileIsNamed) {
    InputActionsDocument out;
    std::string err;
    // A file that cannot be opened is reported the way a faulty one is: false, and a text in err
    // that holds the path as it was given.
    EXPECT_FALSE(loadInputActions("/nonexistent/actions.json", out, &err));
    EXPECT_NE(err.find("/nonexistent/actions.json"), std::string::npos);
}
