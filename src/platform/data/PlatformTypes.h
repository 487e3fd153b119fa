#pragma once
namespace rs {
class Registry;
// Registers the runtime's own components (bodies, shapes, sprites, sources...).
void registerPlatformTypes(Registry& registry);
}  // namespace rs
