#include "play/LivesRefill.h"

#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/Keys.h"

void addlive::reflect(rs::Reflect& r) {
    r("gettotallives", gettotallives)("cangetlives", cangetlives)("totallives", totallives);
}

void addlive::onStart() { gettotallives = store().get(keys::totallives); }

// The copy is taken once, so a scene entered with no lives holds the key at 5 throughout.
void addlive::onPhysicsStep() {
    if (gettotallives == 0) store().set(keys::totallives, 5);
}

void getlives::reflect(rs::Reflect& r) {
    r("amin", amin)("life", life)("ftime", ftime)("stime", stime)("ttime", ttime)("fourtime", fourtime);
}

void getlives::onStart() {
    amin.reset(entity().get<rs::Animator>());
    if (amin) amin->setInteger(anim::life, 0);
}
