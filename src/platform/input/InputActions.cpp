/*
 * Evaluates input actions and fires their events. An asset owns maps, a map owns its actions and
 * the bindings that name them, and each action compiles its bindings into readings against a
 * ControlSource. On update the asset recompiles if its inputs changed, skips actions whose devices
 * have not moved, evaluates the rest and passes the new value to apply(), which compares it with
 * the old one to choose events. Handlers run in the middle of this and may disable actions or
 * destroy the asset, so the code checks for both after firing.
 */
#include "platform/input/InputActions.h"

#include <algorithm>
#include <cmath>

#include "platform/input/ControlPaths.h"
#include "platform/input/InputActionsDocument.h"

namespace rs {

// ---- events -----------------------------------------------------------------

int InputEvent::operator+=(Handler h) {
    // Tokens only count up and are not reused, so an old token cannot remove a later handler.
    const int token = next_++;
    handlers_.emplace_back(token, std::move(h));
    return token;
}

void InputEvent::operator-=(int token) {
    std::erase_if(handlers_, [token](const auto& p) { return p.first == token; });
}

void InputEvent::fire(const CallbackContext& ctx) const {
    // A copy: a handler may subscribe or unsubscribe while we deliver.
    const auto handlers = handlers_;
    // Because of the copy, a handler removed during delivery is still called this once, and one
    // added waits for the next event.
    for (const auto& [token, h] : handlers)
        if (h) h(ctx);
}

std::vector<std::string> InputBinding::groupList() const {
    std::vector<std::string> out;
    size_t start = 0;
    // "A;;B" gives A and B, since empty pieces are dropped. The `<=` lets start reach the end of
    // the text once, and moving past it stops the loop.
    while (start <= groups.size()) {
        size_t end = groups.find(';', start);
        if (end == std::string::npos) end = groups.size();
        if (end > start) out.push_back(groups.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// ---- actions ----------------------------------------------------------------

namespace {

float magnitude(Vec2 v) { return v.length(); }

// Decides two things: whether a binding is compiled as six readings or as one, and whether a
// PassThrough action follows every change or only the press point.
bool isVectorControl(const std::string& expected) {
    return expected == "Vector2" || expected == "Vector3" || expected == "Stick" || expected == "Dpad";
}

}  // namespace

void InputAction::Enable() {
    // A second Enable must not reset the value, or a control still held would look newly pressed.
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    baselinePending_ = false;
    fresh_ = false;
    // An initial state check lets a control held at enable count at the next
    // evaluation; otherwise what is held now is the starting point, not a press.
    if (!initialStateCheck_) {
        if (const ControlSource* src = map_->asset_->source()) {
            // Needed first because Enable can come before the asset's first update, when there are
            // no readings yet.
            map_->asset_->ensureCompiled(*src);
            // Taken without events: apply() later finds the control already on and sees no new
            // press.
            value_ = evaluate(*src);
        } else {
            // There is no source to read yet, so update() takes the starting value on its first
            // pass over this action.
            baselinePending_ = true;
        }
    }
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Noted before the phase is overwritten; only an action under way owes its listeners a cancel.
    const bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    enabled_ = false;
    value_ = {};
    phase_ = InputActionPhase::Disabled;
    if (inProgress) {
        const ControlSource* src = map_->asset_->source();
        // Fired last, so a handler that looks at the action already finds it disabled with an
        // empty value.
        canceled.fire({this, InputActionPhase::Canceled, {}, src ? src->now() : 0});
    }
}

// Bindings refer to their action by name, not by pointer. The pointers returned lead into the
// map's own vector and hold only as long as that vector is unchanged.
std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& b : map_->bindings_)
        if (b.action == name_) out.push_back(&b);
    return out;
}

void InputAction::compile(const ControlSource& src) {
    const InputActionAsset& asset = *map_->asset_;
    const auto& all = map_->bindings_;
    const bool vector = isVectorControl(expectedControlType_);
    compiled_.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        const InputBinding& b = all[i];
        // Parts are passed over here because the composite ahead of them collects them below.
        if (b.action != name_ || b.isPartOfComposite) continue;
        Compiled c;
        if (!b.isComposite) {
            // Bindings that are masked out or on an unlisted device are left out altogether, so
            // evaluate() needs no further test.
            if (!asset.bindingActive(b)) continue;
            if (vector) {
                c.kind = Compiled::Kind::Vector;
                c.vector = compileVector(src, b.path);
            } else {
                c.control = compileReading(src, b.path);
            }
            compiled_.push_back(std::move(c));
            continue;
        }
        // The parts follow their composite; one of a name the kind does not know reads nothing.
        bool anyPart = false;
        const auto& names = compositeParts(b.path);
        // Parts belong to a composite by position alone: the run ends at the first binding that is
        // not a part, whichever action it names.
        for (size_t k = i + 1; k < all.size() && all[k].isPartOfComposite; ++k) {
            if (!asset.bindingActive(all[k])) continue;
            anyPart = true;
            auto at = std::find(names.begin(), names.end(), all[k].name);
            // The slot is the place of the part's name in compositeParts(); evaluate() relies on
            // that order. Several parts may share a slot.
            if (at != names.end()) c.parts.emplace_back(int(at - names.begin()), compileReading(src, all[k].path));
        }
        // A composite whose parts are all inactive is dropped instead of being kept as a reading
        // of zero.
        if (!anyPart) continue;
        // Every kind other than "1DAxis" is read as four directions.
        c.kind = b.path == "1DAxis" ? Compiled::Kind::Axis1D : Compiled::Kind::Vector2D;
        compiled_.push_back(std::move(c));
    }
    // What the readings depend on, so a frame in which none of it changed reads nothing.
    devicesRead_.clear();
    readsAnyDevice_ = false;
    auto note = [&](const ControlReading& r) {
        for (ControlId id : r.ids) src.devicesRead(id, devicesRead_);
        // A pattern may match controls on a device not seen yet, so no list of devices would be
        // complete.
        if (!r.pattern.empty()) readsAnyDevice_ = true;
    };
    for (const Compiled& c : compiled_) {
        note(c.control);
        for (const ControlReading* r : {&c.vector.x, &c.vector.y, &c.vector.right, &c.vector.left, &c.vector.up, &c.vector.down})
            note(*r);
        for (const auto& [slot, r] : c.parts) note(r);
    }
    // Sorted so that unique() brings all duplicates together; changed() then tests each device
    // once.
    std::sort(devicesRead_.begin(), devicesRead_.end());
    devicesRead_.erase(std::unique(devicesRead_.begin(), devicesRead_.end()), devicesRead_.end());
    // The old value came from the old readings, so the next update has to evaluate even if no
    // device moved.
    fresh_ = false;
}

bool InputAction::changed(const ControlSource& src) const {
    if (!fresh_) return true;
    // With a pattern, the revision of all devices together decides.
    if (readsAnyDevice_) return src.revision() > evaluatedAt_;
    for (uint16_t d : devicesRead_)
        if (src.deviceRevision(d) > evaluatedAt_) return true;
    return false;
}

Vec2 InputAction::evaluate(const ControlSource& src) {
    // Recorded along with the reading, so a later change has a higher revision and changed()
    // reports it.
    evaluatedAt_ = src.revision();
    fresh_ = true;
    Vec2 best;
    float bestMagnitude = 0;
    auto consider = [&](Vec2 v) {
        float m = magnitude(v);
        // Strictly greater: of two equally strong bindings the earlier one wins, and a zero
        // reading never replaces the empty result.
        if (m > bestMagnitude) {
            best = v;
            bestMagnitude = m;
        }
    };
    for (const Compiled& c : compiled_) {
        switch (c.kind) {
            case Compiled::Kind::Control: consider({readControl(src, c.control), 0}); break;
            case Compiled::Kind::Vector: consider(readVector(src, c.vector)); break;
            case Compiled::Kind::Axis1D:
            case Compiled::Kind::Vector2D: {
                float part[4] = {0, 0, 0, 0};
                // The strongest control in a slot counts, not the sum: two keys bound to the same
                // direction give 1, not 2. fabs makes a control that reads negative count as
                // pressed for its part.
                for (const auto& [slot, r] : c.parts) part[slot] = std::max(part[slot], std::fabs(readControl(src, r)));
                if (c.kind == Compiled::Kind::Axis1D) {
                    // Slot 0 is the negative side and slot 1 the positive one.
                    const float neg = part[0], pos = part[1];
                    // Both sides held cancel out.
                    consider({neg > 0 && pos > 0 ? 0.0f : pos - neg, 0});
                } else {
                    // Slots are up, down, left, right. Up and right held give (1, 1), which the
                    // next lines shorten to about (0.71, 0.71) so a diagonal is no stronger than a
                    // straight push.
                    Vec2 v{part[3] - part[2], part[0] - part[1]};
                    const float m = magnitude(v);
                    consider(m > 1 ? v * (1 / m) : v);
                }
                break;
            }
        }
    }
    return best;
}

void InputAction::apply(Vec2 v, double time) {
    const Vec2 old = value_;
    // Stored before any event, so a handler that reads the action gets the same value as its
    // context carries.
    value_ = v;
    const bool vector = isVectorControl(expectedControlType_);
    auto fire = [&](const InputEvent& ev, InputActionPhase phase) {
        phase_ = phase;
        ev.fire({this, phase, value_, time});
    };
    // Whoever handles an event may disable this action or dispose the asset.
    const auto life = map_->asset_->lifetime().watch();
    // Lifetime comes first: enabled_ belongs to this action and must not be read once the asset is
    // gone.
    auto stillHere = [&] { return !life.expired() && enabled_; };

    // These actions follow the value itself: on when it leaves zero, performed again on each
    // different value, canceled at zero. Going 0, 0.3, 0.6, 0 on a Value action gives started and
    // performed, then performed, then canceled.
    if (type_ == InputActionType::Value || (type_ == InputActionType::PassThrough && vector)) {
        const bool wasOn = magnitude(old) > 0, isOn = magnitude(v) > 0;
        if (!wasOn && isOn) {
            if (type_ == InputActionType::Value) {
                fire(started, InputActionPhase::Started);
                // If a started handler disabled the action, Disable has already sent canceled;
                // performing now would come after the end.
                if (!stillHere()) return;
            }
            fire(performed, InputActionPhase::Performed);
        } else if (wasOn && isOn && !(old == v)) {
            fire(performed, InputActionPhase::Performed);
        } else if (wasOn && !isOn) {
            fire(canceled, InputActionPhase::Canceled);
            // Skipped when the handler disabled the action, whose phase must stay Disabled.
            if (stillHere()) phase_ = InputActionPhase::Waiting;
        }
        return;
    }
    // The rest only care about crossing the press point. Movement that stays on one side of it
    // fires nothing, and a value exactly on it counts as pressed.
    const bool wasPressed = magnitude(old) >= kPressPoint, isPressed = magnitude(v) >= kPressPoint;
    if (!wasPressed && isPressed) {
        // A PassThrough action goes straight to performed, with no started before it.
        if (type_ == InputActionType::Button) {
            fire(started, InputActionPhase::Started);
            if (!stillHere()) return;
        }
        fire(performed, InputActionPhase::Performed);
    } else if (wasPressed && !isPressed) {
        fire(canceled, InputActionPhase::Canceled);
        if (stillHere()) phase_ = InputActionPhase::Waiting;
    }
}

// ---- maps -------------------------------------------------------------------

InputAction* InputActionMap::FindAction(const std::string& nameOrId) const {
    // The test for an empty id keeps an empty search text from matching an action that has none.
    for (const auto& a : actions_)
        if (a->name_ == nameOrId || (!a->id_.empty() && a->id_ == nameOrId)) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (const auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
    // all_of is true for an empty range, so a map without actions is ruled out first.
    return !actions_.empty() && std::all_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

// ---- assets -----------------------------------------------------------------

InputActionAsset::InputActionAsset(const InputActionsDocument& doc) : name_(doc.name), schemes_(doc.controlSchemes) {
    for (const InputActionMapDef& md : doc.maps) {
        auto map = std::make_unique<InputActionMap>();
        // Maps and actions keep plain pointers to their owners. The unique_ptrs hold their
        // addresses steady while the vectors grow, but the asset itself must stay where it was
        // built.
        map->asset_ = this;
        map->name_ = md.name;
        map->id_ = md.id;
        map->bindings_ = md.bindings;
        for (const InputActionDef& ad : md.actions) {
            std::unique_ptr<InputAction> a(new InputAction());
            a->map_ = map.get();
            a->name_ = ad.name;
            a->id_ = ad.id;
            a->type_ = ad.type;
            a->expectedControlType_ = ad.expectedControlType;
            a->initialStateCheck_ = ad.initialStateCheck;
            map->actions_.push_back(std::move(a));
        }
        maps_.push_back(std::move(map));
    }
}

InputActionAsset::~InputActionAsset() = default;

InputActionMap* InputActionAsset::FindActionMap(const std::string& nameOrId) const {
    for (const auto& m : maps_)
        if (m->name_ == nameOrId || (!m->id_.empty() && m->id_ == nameOrId)) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& nameOrId) const {
    // "Play/Jump" looks for Jump in the map Play only. If that map is missing the answer is null;
    // other maps are not tried.
    if (auto slash = nameOrId.find('/'); slash != std::string::npos) {
        InputActionMap* m = FindActionMap(nameOrId.substr(0, slash));
        return m ? m->FindAction(nameOrId.substr(slash + 1)) : nullptr;
    }
    // Without a map name the first map in document order wins when several hold an action of that
    // name.
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrId)) return a;
    return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(const std::string& name) const {
    for (size_t i = 0; i < schemes_.size(); ++i)
        if (schemes_[i].name == name) return int(i);
    return -1;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    int index = 0;
    for (const auto& m : maps_) {
        for (const InputBinding& b : m->bindings_) {
            // An empty field in the mask matches anything, so a wholly empty mask finds the first
            // binding.
            bool match = (mask.path.empty() || mask.path == b.path) && (mask.name.empty() || mask.name == b.name) &&
                         (mask.action.empty() || mask.action == b.action) && (mask.id.empty() || mask.id == b.id);
            if (match && !mask.groups.empty()) {
                const auto have = b.groupList();
                // The binding must have every group of the mask, stricter than bindingActive(),
                // where one shared group is enough.
                for (const std::string& g : mask.groupList())
                    if (std::find(have.begin(), have.end(), g) == have.end()) match = false;
            }
            if (match) {
                // Null when the binding names an action its map does not hold, even though the
                // index is valid.
                if (action) *action = m->FindAction(b.action);
                return index;
            }
            // Counts on across maps, in the order of allBindings(): with 5 bindings in the first
            // map, the third of the second map is 7.
            ++index;
        }
    }
    if (action) *action = nullptr;
    return -1;
}

// Compares addresses only and never follows `action`, so a pointer to an action already gone may
// be asked about.
bool InputActionAsset::Contains(const InputAction* action) const {
    if (!action) return false;
    for (const auto& m : maps_)
        for (const auto& a : m->actions_)
            if (a.get() == action) return true;
    return false;
}

std::vector<InputAction*> InputActionAsset::allActions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_)
        for (const auto& a : m->actions_) out.push_back(a.get());
    return out;
}

// The position in this list is the index FindBinding() returns. The pointers hold only while the
// maps' binding vectors are unchanged.
std::vector<const InputBinding*> InputActionAsset::allBindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& m : maps_)
        for (const auto& b : m->bindings_) out.push_back(&b);
    return out;
}

void InputActionAsset::Enable() {
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_) m->Disable();
}

bool InputActionAsset::anyEnabled() const {
    for (const auto& m : maps_)
        for (const auto& a : m->actions_)
            if (a->enabled()) return true;
    return false;
}

bool InputActionAsset::bindingActive(const InputBinding& b) const {
    // A binding without groups fails a mask that has some.
    if (bindingMask && !bindingMask->groups.empty()) {
        const auto have = b.groupList();
        bool any = false;
        for (const std::string& g : bindingMask->groupList())
            if (std::find(have.begin(), have.end(), g) != have.end()) any = true;
        if (!any) return false;
    }
    // A composite's path names its kind, not a control, so it has no device to check; its parts
    // are checked one by one.
    if (devices && !b.isComposite) {
        const std::string layout = controlLayout(b.path);
        if (layout != "*" &&
            std::find(devices->begin(), devices->end(), layout) == devices->end())
            return false;
    }
    return true;
}

void InputActionAsset::ensureCompiled(const ControlSource& src) {
    static const std::string none;
    const std::string& groups = bindingMask ? bindingMask->groups : none;
    // Four things decide the readings: the source, its mapping revision, the mask's groups and the
    // device list. While all stand, this returns at once, so it can be called every frame.
    if (compiledFor_ == &src && compiledMapping_ == src.mappingRevision() && compiledGroups_ == groups &&
        compiledDevices_ == devices)
        return;
    compiledFor_ = &src;
    compiledMapping_ = src.mappingRevision();
    compiledGroups_ = groups;
    compiledDevices_ = devices;
    // Disabled actions are compiled too, so one enabled later already has its readings.
    for (const auto& m : maps_)
        for (const auto& a : m->actions_) a->compile(src);
}

void InputActionAsset::update(const ControlSource& src) {
    // Taken before any handler can run, so that the end of the asset can be noticed from this
    // local variable.
    const auto life = lifetime().watch();
    ensureCompiled(src);
    for (const auto& m : maps_) {
        for (size_t i = 0; i < m->actions_.size(); ++i) {
            InputAction* a = m->actions_[i].get();
            if (!a->enabled_) continue;
            // Nothing it reads changed: the value stands and no event is due.
            if (!a->baselinePending_ && !a->changed(src)) continue;
            const Vec2 v = a->evaluate(src);
            if (a->baselinePending_) {
                // The first reading after an Enable without a source is only the starting point,
                // so it bypasses apply() and fires nothing.
                a->value_ = v;
                a->baselinePending_ = false;
                continue;
            }
            a->apply(v, src.now());
            // Maps and actions went with the asset, so even the loop condition must not be
            // evaluated again.
            if (life.expired()) return;  // disposed by a handler
        }
    }
}

}  // namespace rs
