#include "platform/camera/CameraFollow.h"

#include "platform/core/Reflect.h"

namespace rs {

void CameraFollow::reflect(Reflect& r) {
    r("enabled", enabled)("targetTag", targetTag)("smoothTime", smoothTime)("offset", offset);
    r("boundsMin", boundsMin)("boundsMax", boundsMax);
}

}  // namespace rs
