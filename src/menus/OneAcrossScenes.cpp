#include "menus/OneAcrossScenes.h"

#include "play/Tags.h"

const rs::Family<OneAcrossScenes> oneAcrossScenes{
    RS_MEMBER(mymusic, {.tag = tags::music}),
    RS_MEMBER(adsdes, {.tag = tags::adsObject}),
};

void OneAcrossScenes::onCreate() {
    // This entity counts itself: more than one means another came first.
    if (findAllTagged(row_.tag).size() > 1) destroyEntity(&entity());
    entity().setPersistent(true);
}
