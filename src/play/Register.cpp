#include "play/Register.h"

#include "platform/data/Registry.h"
#include "play/LivesRefill.h"

void registerPlayBehaviours(rs::Registry& r) {
    r.add<addlive>("addlive");
}
