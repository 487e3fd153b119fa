#include "app/GameTypes.h"

#include "platform/data/PlatformTypes.h"
#include "platform/data/Registry.h"
#include "play/Register.h"

void registerAllTypes(rs::Registry& r) {
    rs::registerPlatformTypes(r);
    registerPlayBehaviours(r);
}
