#include "platform/data/PlatformTypes.h"

#include "platform/audio/Audio.h"
#include "platform/data/Registry.h"

namespace rs {

void registerPlatformTypes(Registry& r) {
    r.add<AudioSource>("AudioSource");
}

}  // namespace rs
