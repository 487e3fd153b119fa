#include "hazards/BombCounter.h"

#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"
#include "play/Tags.h"

void bombcounter::reflect(rs::Reflect& r) { RS_FIELDS(r, firstime, bombcounter1); }

void bombcounter::onStart() { firstime = true; }

void bombcounter::onPhysicsStep() { bombcounter1 = store().get(keys::bombcounter1); }

// Adds to the key as it stands now, not to the copy of the last step: two counters
// struck in one step count two.
void bombcounter::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::bombCounterZone) return;
    bombcounter1 = store().get(keys::bombcounter1) + 1;
    store().set(keys::bombcounter1, bombcounter1);
    firstime = true;
}
