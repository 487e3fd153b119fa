#include "hazards/BreakableBlock.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/AnimParams.h"
#include "play/Tags.h"

void fordongdestroy::reflect(rs::Reflect& r) { RS_FIELDS(r, desvalue, pieces); }

void fordongdestroy::onStart() { amin.reset(entity().get<rs::Animator>()); }

// A bomb resting on it keeps starting runs every step; the first to end removes the block.
void fordongdestroy::contact(rs::Entity& other) {
    if (other.tag() != tags::bomb || desvalue != 1) return;
    if (amin) amin->setInteger(anim::cr, 1);
    run(DelaySomething1());
}

rs::Sequence fordongdestroy::DelaySomething1() {
    co_await wait(0.3);
    if (!broken_) {
        broken_ = true;
        if (pieces) game().spawn(pieces, entity().transform().position());
    }
    destroyEntity(&entity());
}
