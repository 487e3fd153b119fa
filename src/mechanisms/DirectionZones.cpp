/*
 * Carries each zone toward `s1` and, when the ball enters, stores the two flags from the zone's
 * row.
 */
#include "mechanisms/DirectionZones.h"

#include "mechanisms/Toward.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"
#include "play/Tags.h"

const rs::Family<DirectionZone> directionZones{
    RS_MEMBER(trans, {.leftforce = 1, .rightforce = 0}),
    RS_MEMBER(trans1, {.leftforce = 0, .rightforce = 1}),
};

void DirectionZone::reflect(rs::Reflect& r) { RS_FIELDS(r, s1, step); }

void DirectionZone::onPhysicsStep() {
    mechanisms::stepToward(entity().transform(), s1.get(), step);
}

void DirectionZone::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    // Both keys are written on each entry, so the zone entered last decides and no flag from the
    // opposite zone is left over.
    store().set(keys::leftforce, rule_.leftforce);
    store().set(keys::rightforce, rule_.rightforce);
}
