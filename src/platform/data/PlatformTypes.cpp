#include "platform/data/PlatformTypes.h"

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/render/Sprite.h"
#include "platform/camera/CameraFollow.h"
#include "platform/data/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rs {

void registerPlatformTypes(Registry& r) {
    r.add<AudioSource>("AudioSource");
    r.add<Animator>("Animator");
    r.add<Sprite>("Sprite");
    r.add<CameraFollow>("CameraFollow");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
}

}  // namespace rs
