#include "play/LivesRefill.h"

#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

void addlive::reflect(rs::Reflect& r) {
    r("gettotallives", gettotallives)("cangetlives", cangetlives)("totallives", totallives);
}

void addlive::onStart() { gettotallives = store().get(keys::totallives); }

// The copy is taken once, so a scene entered with no lives holds the key at 5 throughout.
void addlive::onPhysicsStep() {
    if (gettotallives == 0) store().set(keys::totallives, 5);
}
