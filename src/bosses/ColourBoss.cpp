/*
 * The controller and the label meet only through a stored count: one zeroes it at the start and
 * pays out when it reaches the goal, the other turns it into text on each frame.
 */
#include "bosses/ColourBoss.h"

#include <algorithm>
#include <string>

#include "bosses/ColourMark.h"
#include "platform/core/Reflect.h"
#include "platform/data/Registry.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

void colorbosscontroller::reflect(rs::Reflect& r) { RS_FIELDS(r, fristend); }

void colorbosscontroller::onStart() { store().set(keys::colorboss, 0); }

void colorbosscontroller::onPhysicsStep() {
    if (awarded_ || store().get(keys::colorboss) < kTargets) return;
    // The count stays at the goal after it is reached, so without this flag every later step would
    // add the stars again.
    awarded_ = true;
    if (fristend) fristend->setActive(false);
    store().set(keys::star, store().get(keys::star) + kAward);
    store().set(keys::level30abc, 3);
}

void ColourTargetCount::reflect(rs::Reflect& r) { RS_FIELDS(r, count); }

void ColourTargetCount::onFrame() {
    if (!count) return;
    // Clamped for display only: a stored 7 still reads "Targets 6 / 6".
    const int struck = std::clamp(store().get(keys::colorboss), 0, colorbosscontroller::kTargets);
    std::string shown = "Targets " + std::to_string(struck) + " / " + std::to_string(colorbosscontroller::kTargets);
    // Written only on a change, so an unchanged label is left alone.
    if (count->text != shown) count->text = std::move(shown);
}

void registerColourBossBehaviours(rs::Registry& r) {
    r.add<colorbosscontroller>("colorbosscontroller");
    r.add<ColourTargetCount>("ColourTargetCount");
    r.add<ColourMark>("ColourMark");
}
