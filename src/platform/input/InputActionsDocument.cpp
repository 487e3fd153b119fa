/*
 * Turns the JSON text of an input actions asset into an InputActionsDocument, checking it strictly
 * on the way, so that a misspelt key or a dangling reference fails at load. Control goes from
 * loading to parsing, then through the control schemes and the maps, and inside a map through its
 * actions before its bindings. Each stage is checked against names gathered by the one before. The
 * helpers report faults by throwing, and the parse function turns that into false and a message.
 * The result is handed over only when the whole document has passed.
 */
#include "platform/input/InputActionsDocument.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>

#include "platform/core/TextFile.h"
#include "platform/data/JsonDocument.h"

namespace rs {

using nlohmann::json;

namespace {

// Thrown inside the reader only, to leave at the first fault with its message.
struct Refused {
    std::string message;
};

// Because it never returns, callers need no return value or else branch after it. The position
// goes in front of the message, as in: map "Player", action 2: the name is empty. An empty
// position, used for the document's root, leaves the message bare.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
    throw Refused{where.empty() ? what : where + ": " + what};
}

// Needs an object: key() on an array's iterator throws the library's own exception, which the
// catch for Refused would not take. Callers therefore test is_object() first.
void onlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }) == allowed.end())
            refuse(where, "unknown key \"" + it.key() + "\"");
    }
}

// A null counts as an absent key, but any other non-string is refused. Required means present, not
// filled: "" passes, so callers that need a real name test for empty themselves.
std::string str(const json& j, const char* key, const std::string& where, bool required = false) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) refuse(where, std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!it->is_string()) refuse(where, std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

// Absent means false. Unlike in str, a null here is refused, as are 0 and 1.
bool flag(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) refuse(where, std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

// Returns a reference into j, valid only while j lives and is unchanged. For an absent optional
// key it refers to a static empty list, which outlives the call, so callers can loop without a
// special case.
const json& array(const json& j, const char* key, const std::string& where, bool required) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) refuse(where, std::string("\"") + key + "\" is missing");
        return empty;
    }
    if (!it->is_array()) refuse(where, std::string("\"") + key + "\" must be a list");
    return *it;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The empty string is in the set because the key is optional and str returns "" when it is absent.
bool knownControlType(const std::string& t) {
    static const std::set<std::string> known{"",       "Axis",  "Button", "Vector2", "Vector3",
                                             "Quaternion", "Analog", "Digital", "Stick", "Dpad"};
    return known.count(t) != 0;
}

// "<Keyboard>/space", "*/{Submit}", "<Touchscreen>/touch*/press"; empty is an unbound slot.
bool wellFormedPath(const std::string& p) {
    // Callers use this for plain bindings and parts only, as a composite's path holds its kind
    // instead.
    if (p.empty()) return true;
    if (p.rfind("*/", 0) == 0) return p.size() > 2;
    if (p[0] != '<') return false;
    auto close = p.find('>');
    // close > 1 demands at least one character between the brackets, so "<>/x" fails. After the
    // bracket comes the end or a slash: "<Keyboard>" passes and "<Keyboard>space" does not. What
    // follows the slash is not checked here.
    return close != std::string::npos && close > 1 && (close + 1 == p.size() || p[close + 1] == '/');
}

// The match is exact and case-sensitive, so "button" is refused.
InputActionType actionType(const std::string& t, const std::string& where) {
    if (t == "Value") return InputActionType::Value;
    if (t == "Button") return InputActionType::Button;
    if (t == "PassThrough") return InputActionType::PassThrough;
    refuse(where, "unknown type " + inQuotes(t) + " (expected Value, Button or PassThrough)");
}

InputControlScheme readScheme(const json& j, const std::string& where) {
    if (!j.is_object()) refuse(where, "must be an object");
    onlyKeys(j, where, {"name", "bindingGroup", "devices"});
    InputControlScheme s;
    s.name = str(j, "name", where, true);
    if (s.name.empty()) refuse(where, "the name is empty");
    s.bindingGroup = str(j, "bindingGroup", where);
    // A scheme without a group of its own is known to bindings by its name.
    if (s.bindingGroup.empty()) s.bindingGroup = s.name;
    const json& devs = array(j, "devices", where, false);
    for (size_t i = 0; i < devs.size(); ++i) {
        const std::string dw = where + ", device " + std::to_string(i + 1);
        const json& d = devs[i];
        if (!d.is_object()) refuse(dw, "must be an object");
        onlyKeys(d, dw, {"devicePath", "isOptional", "isOR"});
        InputControlScheme::Device dev;
        dev.devicePath = str(d, "devicePath", dw, true);
        // Three characters is the shortest form with something between the brackets, such as
        // "<K>". Unlike a binding's path, nothing may follow the closing bracket.
        if (dev.devicePath.size() < 3 || dev.devicePath.front() != '<' || dev.devicePath.back() != '>')
            refuse(dw, "device path " + inQuotes(dev.devicePath) + " must look like \"<Keyboard>\"");
        dev.isOptional = flag(d, "isOptional", dw);
        dev.isOR = flag(d, "isOR", dw);
        s.devices.push_back(dev);
    }
    return s;
}

// groups must already hold the binding group of every scheme, since each binding is checked
// against it.
InputActionMapDef readMap(const json& j, const std::string& where, const std::set<std::string>& groups) {
    if (!j.is_object()) refuse(where, "must be an object");
    onlyKeys(j, where, {"name", "id", "actions", "bindings"});
    InputActionMapDef m;
    m.name = str(j, "name", where, true);
    if (m.name.empty()) refuse(where, "the name is empty");
    // From here on messages name the map instead of giving its position. Actions and bindings are
    // counted from 1.
    const std::string mw = "map " + inQuotes(m.name);
    m.id = str(j, "id", mw);

    const json& actions = array(j, "actions", mw, false);
    for (size_t i = 0; i < actions.size(); ++i) {
        std::string aw = mw + ", action " + std::to_string(i + 1);
        const json& a = actions[i];
        if (!a.is_object()) refuse(aw, "must be an object");
        onlyKeys(a, aw, {"name", "type", "id", "expectedControlType", "processors", "interactions", "initialStateCheck"});
        InputActionDef d;
        d.name = str(a, "name", aw, true);
        if (d.name.empty()) refuse(aw, "the name is empty");
        // The slash separates map and action in lookups of the form "Map/action".
        if (d.name.find('/') != std::string::npos) refuse(aw, "the name must not contain '/'");
        aw = mw + ", action " + inQuotes(d.name);
        for (const auto& other : m.actions)
            if (other.name == d.name) refuse(aw, "a second action of this name");
        d.type = actionType(str(a, "type", aw, true), aw);
        d.id = str(a, "id", aw);
        d.expectedControlType = str(a, "expectedControlType", aw);
        if (!knownControlType(d.expectedControlType))
            refuse(aw, "unknown expected control " + inQuotes(d.expectedControlType));
        d.processors = str(a, "processors", aw);
        d.interactions = str(a, "interactions", aw);
        d.initialStateCheck = flag(a, "initialStateCheck", aw);
        m.actions.push_back(d);
    }

    const json& bindings = array(j, "bindings", mw, false);
    // The composite that parts now belong to (an index: the list grows), and its part count.
    constexpr size_t kNone = SIZE_MAX;
    // kNone means no composite is open, so a part met in that state is refused.
    size_t composite = kNone;
    size_t compositeParts_ = 0;
    // Called wherever a run of parts ends: at each entry that is not a part, and after the last
    // binding. One part is enough, so a 1DAxis with only "negative" passes.
    auto closeComposite = [&](const std::string& bw) {
        if (composite != kNone && compositeParts_ == 0) refuse(bw, "the composite before this entry has no parts");
        composite = kNone;
    };
    for (size_t i = 0; i < bindings.size(); ++i) {
        const std::string bw = mw + ", binding " + std::to_string(i + 1);
        const json& b = bindings[i];
        if (!b.is_object()) refuse(bw, "must be an object");
        onlyKeys(b, bw, {"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite",
                         "isPartOfComposite"});
        InputBinding d;
        d.name = str(b, "name", bw);
        d.id = str(b, "id", bw);
        d.path = str(b, "path", bw);
        d.interactions = str(b, "interactions", bw);
        d.processors = str(b, "processors", bw);
        d.groups = str(b, "groups", bw);
        d.action = str(b, "action", bw, true);
        d.isComposite = flag(b, "isComposite", bw);
        d.isPartOfComposite = flag(b, "isPartOfComposite", bw);
        const std::string named = bw + " (" + inQuotes(d.path) + ")";
        // Action names are never empty, so this also refuses a binding whose action is "".
        if (std::none_of(m.actions.begin(), m.actions.end(), [&](const InputActionDef& a) { return a.name == d.action; }))
            refuse(named, "action " + inQuotes(d.action) + " is not in the map");
        if (d.isComposite && d.isPartOfComposite) refuse(named, "a binding is either a composite or a part of one");
        for (const std::string& g : d.groupList())
            if (!groups.count(g)) refuse(named, "binding group " + inQuotes(g) + " is not a control scheme's group");

        if (d.isPartOfComposite) {
            if (composite == kNone) refuse(named, "a composite part without a composite before it");
            // This reference is good only until the push_back below, which may move the list's
            // elements.
            const InputBinding& owner = m.bindings[composite];
            if (d.action != owner.action)
                refuse(named, "a part of the composite of binding " + std::to_string(composite + 1) +
                                  " must feed the same action " + inQuotes(owner.action));
            // The owner's path was checked as a known kind when it was read, so this list is not
            // empty.
            const auto& parts = compositeParts(owner.path);
            if (std::find(parts.begin(), parts.end(), d.name) == parts.end())
                refuse(named, "a " + owner.path + " composite has no part " + inQuotes(d.name));
            if (!wellFormedPath(d.path)) refuse(named, "malformed control path");
            ++compositeParts_;
        } else {
            // A plain binding closes the composite too, so parts cannot resume after it.
            closeComposite(named);
            if (d.isComposite) {
                // An empty list is how compositeParts reports an unknown kind.
                if (compositeParts(d.path).empty())
                    refuse(named, "unknown composite " + inQuotes(d.path) + " (expected 1DAxis or 2DVector)");
            } else if (!wellFormedPath(d.path)) {
                refuse(named, "malformed control path");
            }
        }
        m.bindings.push_back(d);
        if (d.isComposite) {
            // i is also the binding's index in m.bindings, because every pass that gets this far
            // has pushed exactly one entry. Skipping an entry in this loop would break that.
            composite = i;
            compositeParts_ = 0;
        }
    }
    closeComposite(mw + ", end of the bindings");
    return m;
}

}  // namespace

// The references are to static lists and stay valid for the whole run. Callers must treat an empty
// list as an unknown kind.
const std::vector<std::string>& compositeParts(const std::string& kind) {
    static const std::vector<std::string> axis{"negative", "positive"};
    static const std::vector<std::string> vector{"up", "down", "left", "right"};
    static const std::vector<std::string> none;
    if (kind == "1DAxis") return axis;
    if (kind == "2DVector") return vector;
    return none;
}

bool parseInputActions(const std::string& text, const std::string& file, InputActionsDocument& out,
                       std::string* error) {
    // Cleared first, so that every false return leaves out empty and not with an earlier
    // document's content.
    out = {};
    json root;
    if (!parseJsonDocument(text, file, root, error)) return false;
    try {
        if (!root.is_object()) refuse("", "the document must be an object");
        // "comment" is accepted but not read, leaving authors a place for notes.
        onlyKeys(root, "", {"name", "comment", "maps", "controlSchemes"});
        InputActionsDocument doc;
        doc.name = str(root, "name", "");

        // Schemes first: bindings name their groups.
        const json& schemes = array(root, "controlSchemes", "", false);
        std::set<std::string> groups;
        for (size_t i = 0; i < schemes.size(); ++i) {
            InputControlScheme s = readScheme(schemes[i], "control scheme " + std::to_string(i + 1));
            for (const auto& other : doc.controlSchemes)
                if (other.name == s.name) refuse("control scheme " + inQuotes(s.name), "a second scheme of this name");
            // Must come before the move below, which may empty s. Schemes may share a group, as
            // the set keeps it once.
            groups.insert(s.bindingGroup);
            doc.controlSchemes.push_back(std::move(s));
        }

        // The key must be there, but an empty list is accepted.
        const json& maps = array(root, "maps", "", true);
        for (size_t i = 0; i < maps.size(); ++i) {
            InputActionMapDef m = readMap(maps[i], "map " + std::to_string(i + 1), groups);
            for (const auto& other : doc.maps)
                if (other.name == m.name) refuse("map " + inQuotes(m.name), "a second map of this name");
            doc.maps.push_back(std::move(m));
        }
        out = std::move(doc);
        return true;
    } catch (const Refused& r) {
        // error may be null when the caller only wants the result.
        if (error) *error = file + ": " + r.message;
        return false;
    }
}

// The path also serves as the file name at the front of parse messages. A failed read clears out
// as a failed parse does, so callers see the same outcome either way.
bool loadInputActions(const std::string& path, InputActionsDocument& out, std::string* error) {
    std::string text;
    if (!readTextFile(path, text)) {
        if (error) *error = path + ": cannot read the input actions";
        out = {};
        return false;
    }
    return parseInputActions(text, path, out, error);
}

}  // namespace rs
