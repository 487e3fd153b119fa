/*
 * Turns named parameters into what an entity looks like. The setters only store values; each
 * update picks the first state in list order whose test holds, works out its tint, scale, shape
 * and face for the time spent in it, and writes them to the entity's Sprite, Image and Text. The
 * last look written is kept as the starting point for the next blend and to skip writes that
 * change nothing. AnimationSystem holds the active animators and drives update from its
 * lateUpdate, so the states must be gathered in onBuilt before that.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/anim/AnimState.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rs {

namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
}  // namespace

// ---- AnimState -------------------------------------------------------------------

void AnimState::reflect(Reflect& r) {
    r("name", name)("param", param)("test", test, {"equals", "notEquals", "above", "below", "trigger"});
    r("value", value)("hold", hold);
    r("tint", tint)("scale", scale)("face", face)("blend", blend);
    r("shape", shape, {"keep", "circle", "box", "roundedbox", "polygon", "star", "heart", "flag"});
    r("frameTints", frameTints)("frameScales", frameScales)("frameFaces", frameFaces);
    r("frameRate", frameRate)("loop", loop);
}

// The longest list sets the count and shorter ones repeat within it: 4 tints with 2 scales give 4
// frames, the scales used in the order 0, 1, 0, 1.
size_t AnimState::frameCount() const { return std::max({frameTints.size(), frameScales.size(), frameFaces.size()}); }

// ---- Animator --------------------------------------------------------------------

void Animator::reflect(Reflect& r) { r("enabled", enabled)("unscaledTime", unscaledTime); }

// The list is cleared first so a second call rebuilds it instead of doubling it. Its order is the
// priority order in update.
void Animator::onBuilt() {
    states_.clear();
    for (AnimState* s : entity().getAll<AnimState>()) states_.emplace_back(s);
}

void Animator::onActivated() {
    animationSystem(game()).add(*this);
    // The first update sets begun_, so later activations do not repeat the warnings.
    if (begun_) return;
    // Checked once the scene is in place, so the message names its file.
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i]) continue;
        const AnimState& s = *states_[i];
        // Written as a negated comparison so that a NaN rate is reported too.
        const bool noRate = s.frameCount() > 0 && !(s.frameRate > 0);
        // holds looks at an empty param before the test kind, so such a state would act as an
        // entry state rather than wait for a trigger.
        const bool noParam = s.test == AnimState::Test::Trigger && s.param.empty();
        if (!noRate && !noParam) continue;
        const std::string which = game().scene().path + ": entity '" + entity().id() + "': AnimState '" +
                                  (s.name.empty() ? std::to_string(i) : s.name) + "'";
        // Only a warning: targetLook skips the frame lists without a usable rate and shows the
        // state's plain tint, scale and face.
        if (noRate) game().log().warn(which + ": frameRate must be above 0");
        if (noParam) game().log().warn(which + ": a trigger test needs a param");
    }
}

void Animator::onDeactivated() { animationSystem(game()).remove(*this); }

// Every change is traced so tests and replays can see what a player would see.
void Animator::setInteger(const std::string& name, int value) {
    ints_[name] = value;
    game().trace().event("anim", "#" + entity().id() + " " + name + "=" + std::to_string(value));
}

void Animator::setFloat(const std::string& name, float value) {
    floats_[name] = value;
    char v[32];
    // The trace shows six significant digits (a third reads 0.333333), while the map keeps the
    // full value.
    std::snprintf(v, sizeof v, "%g", value);
    game().trace().event("anim", "#" + entity().id() + " " + name + "=" + v);
}

// The trigger stays set until enter uses it or resetTrigger clears it, and setting it twice before
// then still counts once.
void Animator::setTrigger(const std::string& name) {
    triggers_[name] = true;
    game().trace().event("anim", "#" + entity().id() + " " + name + "!");
}

void Animator::resetTrigger(const std::string& name) { triggers_[name] = false; }

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::triggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return current_ ? current_->name : none;
}

// ---- states ------------------------------------------------------------------------

bool Animator::holds(const AnimState& s) const {
    if (s.param.empty()) return !begun_;  // the entry state
    if (s.test == AnimState::Test::Trigger) return triggerSet(s.param);
    // Integer parameters and float parameters share one name space; an unset one reads 0.
    float v = 0;
    // The integer map is searched first, so a name present in both maps reads its integer. With an
    // unset parameter, "below 1" holds, as 0 < 1.
    if (auto i = ints_.find(s.param); i != ints_.end())
        v = float(i->second);
    else if (auto f = floats_.find(s.param); f != floats_.end())
        v = f->second;
    switch (s.test) {
        case AnimState::Test::Equals: return v == s.value;
        case AnimState::Test::NotEquals: return v != s.value;
        case AnimState::Test::Above: return v > s.value;
        case AnimState::Test::Below: return v < s.value;
        case AnimState::Test::Trigger: break;
    }
    return false;
}

void Animator::enter(const AnimState& s) {
    // Blending starts from the last look written, so a state entered halfway through another blend
    // continues from the half-mixed colour without a jump.
    from_ = shown_;
    current_.reset(&s);
    stateTime_ = 0;
    // Using up the trigger makes it fire once. Triggers that other states wait for stay set.
    if (s.test == AnimState::Test::Trigger) triggers_[s.param] = false;
}

void Animator::update(float dt) {
    if (states_.empty()) return;
    if (!begun_) {
        // On the first update entry states compete with states whose parameters were set early,
        // and the first in the list wins. No time is added, so the chosen state starts at 0.
        for (const auto& r : states_)
            if (const AnimState* s = r.get(); s && holds(*s)) {
                enter(*s);
                break;
            }
        // Set after the loop because holds accepts entry states only while this is false. From
        // here on they can no longer match.
        begun_ = true;
    } else {
        // A NaN added once would stay in the sum for good, so odd steps are dropped.
        if (std::isfinite(dt) && dt > 0) stateTime_ += dt;
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame. A current state that was removed reads as null and holds nothing back.
        if (!current_ || stateTime_ >= current_->hold - 1e-9) {
            // If no state matches, the current one stays, even when its own test has stopped
            // holding.
            for (const auto& r : states_) {
                const AnimState* s = r.get();
                if (!s || !holds(*s)) continue;
                // The search ends at the first match even if that is the current state, which then
                // keeps its time. A trigger state may enter itself again and so restarts from 0.
                if (s != current_.get() || s->test == AnimState::Test::Trigger) enter(*s);
                break;
            }
        }
    }
    if (current_) show(targetLook());
}

Animator::Look Animator::targetLook() const {
    const AnimState& s = *current_;
    Look to;
    to.tint = s.tint;
    to.scale = s.scale;
    // Shifts the state's shape down by one so that keep becomes -1 and the one after it index 0.
    to.shape = s.shape == AnimState::Shape::Keep ? -1 : int(s.shape) - 1;
    to.face = s.face;
    if (const size_t n = s.frameCount(); n > 0 && s.frameRate > 0) {
        // At 10 frames a second, 0.25 s gives 2.5 and so frame 2. The small addend lets a product
        // just under a whole number count as that frame.
        size_t i = size_t(std::floor(stateTime_ * s.frameRate + 1e-6));
        // With 4 frames, index 9 becomes 1 when looping and stays on the last frame, 3, when not.
        i = s.loop ? i % n : std::min(i, n - 1);
        if (!s.frameTints.empty()) to.tint = s.frameTints[i % s.frameTints.size()];
        if (!s.frameScales.empty()) to.scale = s.frameScales[i % s.frameScales.size()];
        if (!s.frameFaces.empty()) to.face = s.frameFaces[i % s.frameFaces.size()];
    }
    // With a blend of 0.4 s, 0.1 s in gives k = 0.25, so a channel going from 1 to 0 shows 0.75.
    // Shape and face are not mixed and switch at once.
    if (s.blend > 0 && stateTime_ < s.blend) {
        const float k = float(stateTime_ / s.blend);
        to.tint = mix(from_.tint, to.tint, k);
        to.scale = from_.scale + (to.scale - from_.scale) * k;
    }
    return to;
}

void Animator::show(const Look& look) {
    // applied_ forces the first write even when the look equals the default one.
    if (applied_ && look == shown_) return;  // untouched frames leave the looks to behaviours
    applied_ = true;
    shown_ = look;
    Sprite* sprite = entity().get<Sprite>();
    Image* image = entity().get<Image>();
    Text* text = entity().get<Text>();
    // The size is taken once, before the first scaling. Taken on each look, a scale of 2 would
    // compound: 10, 20, 40.
    if (!baseTaken_) {
        baseTaken_ = true;
        if (sprite) {
            baseSize_ = sprite->size;
            spriteShown_ = sprite->baseColor;
        }
        if (image) imageBase_ = imageShown_ = image->color;
        if (text) textBase_ = textShown_ = text->color;
    }
    // A colour some behaviour wrote since the last look (a cube zombie's new tint, a fade) is
    // the colour from now on: the looks multiply it instead of putting the old one back.
    auto tinted = [&](Color& drawn, Color& base, Color& shown) {
        // With base 0.8 and tint 0.5 the look draws 0.4. If a behaviour then writes 0.6, that
        // differs from the 0.4 remembered, so 0.6 becomes the base and the same tint gives 0.3.
        if (drawn != shown) base = drawn;
        drawn = shown = times(base, look.tint);
    };
    if (sprite) {
        tinted(sprite->color, sprite->baseColor, spriteShown_);
        sprite->size = {baseSize_.x * look.scale.x, baseSize_.y * look.scale.y};
        // A negative shape or face leaves the sprite's present one, including one set by an
        // earlier state.
        if (look.shape >= 0) sprite->shape = ShapeKind(look.shape);
        if (look.face >= 0) sprite->face = look.face;
    }
    if (image) {
        tinted(image->color, imageBase_, imageShown_);
        image->lookScale = look.scale;
    }
    if (text) tinted(text->color, textBase_, textShown_);
}

// ---- AnimationSystem -----------------------------------------------------------------

void AnimationSystem::add(Animator& a) { animators_.add(a, a.place_); }

void AnimationSystem::remove(Animator& a) { animators_.remove(a.place_); }

void AnimationSystem::lateUpdate(Game& game) {
    // Runs before the loop; the lambda hands over each animator's place_ by reference because
    // remove finds the entry through it.
    animators_.compact([](Animator& a) -> int& { return a.place_; });
    const GameTime& t = game.time();
    // Index loop: a look change never adds animators, but stay safe if one does.
    for (size_t i = 0; i < animators_.items().size(); ++i) {
        Animator* a = animators_.items()[i].get();
        // A disabled animator is skipped whole, so its state time and pending triggers wait
        // unchanged.
        if (a && a->enabled) a->update(a->unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
}

// The system is created on first use, so callers need not set it up.
AnimationSystem& animationSystem(Game& game) {
    if (AnimationSystem* a = game.system<AnimationSystem>()) return *a;
    return game.addSystem(std::make_unique<AnimationSystem>());
}

}  // namespace rs
