/*
 * Carries a pad press to the boss and the boss's flags on to its lamps. A pad waits, then sets the
 * flag of its colour on whatever switch-armed boss it names; the boss copies its flags to the
 * lamps, and each lamp passes its value to its animator in its own physics step. Once both flags
 * have been seen on, the armed state holds until the boss disarms.
 */
#include "bosses/SwitchArming.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/data/Family.h"
#include "play/Tags.h"
#include "triggers/Missing.h"

namespace {
constexpr double kPadDelay = 0.9;
}

// ---- the lamps ----------------------------------------------------------------------------

const rs::Family<PadLamp> padLamps{
    RS_MEMBER(reds, {.field = "redoff"}),
    RS_MEMBER(greens, {.field = "greenoff"}),
};

void PadLamp::reflect(rs::Reflect& r) { r(row_.field, value); }

void PadLamp::onStart() { amin.reset(entity().get<rs::Animator>()); }

void PadLamp::onPhysicsStep() {
    if (amin) amin->setInteger(row_.field, value == 1 ? 1 : 0);
}

// ---- the boss side ------------------------------------------------------------------------

void SwitchArming::showOnLamps() {
    if (rscript) rscript->value = redoff;
    if (gscript) gscript->value = greenoff;
}

void SwitchArming::armWhenBothOn() {
    if (redoff == 1 && greenoff == 1) rgoff = 1;
}

// The pad flags must go together with rgoff: left at 1, they would arm the boss again on the next
// armWhenBothOn.
void SwitchArming::disarm() {
    redoff = 0;
    greenoff = 0;
    rgoff = 0;
}

// ---- the pads -----------------------------------------------------------------------------

const rs::Family<ArmingPad> armingPads{
    RS_MEMBER(redoff, {.colour = PadColour::Red}),
    RS_MEMBER(greenoff, {.colour = PadColour::Green}),
};

void ArmingPad::reflect(rs::Reflect& r) { RS_FIELDS(r, boss1script); }

// A pad naming something that is no switch-armed boss would never arm anything.
void ArmingPad::onStart() {
    if (boss1script && !boss())
        game().log().warn(game().scene().path + ": entity '" + entity().id() + "': " + typeName() +
                          ".boss1script: " + boss1script->typeName() + " has no red and green pads to switch");
}

// SwitchArming is no base of Behaviour, so this casts across to the boss's other base; it gives
// null for an empty reference or a behaviour without the arming flags.
SwitchArming* ArmingPad::boss() const { return dynamic_cast<SwitchArming*>(boss1script.get()); }

void ArmingPad::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == tags::player) run(DelaySomething());
}

rs::Sequence ArmingPad::DelaySomething() {
    co_await wait(kPadDelay);
    if (SwitchArming* b = boss()) b->padOn(row_.colour);
    else warnMissing(*this, "boss1script");
}
