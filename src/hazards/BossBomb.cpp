#include "hazards/BossBomb.h"

#include "bosses/HaltingBosses.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/Tags.h"

void forboss4bomb::reflect(rs::Reflect& r) {
    TimedBomb::reflect(r);
    RS_FIELDS(r, leftright);
}

void forboss4bomb::onStart() {
    rs::Entity* box = findTagged(tags::box);
    boss3.reset(box ? box->get<bosslevel4>() : nullptr);
    antiground.reset(findTagged(tags::wtag));
    TimedBomb::onStart();
}

// A boss beaten meanwhile is gone, and the markers are laid all the same.
void forboss4bomb::onBurnedOut() {
    if (boss3) boss3->restartFromHalt();
    if (antiground) antiground->setActive(false);
    if (leftright) game().spawnAsPlaced(leftright);
}
