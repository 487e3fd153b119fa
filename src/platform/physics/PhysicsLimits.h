#pragma once
// What the physics layer hands the physics library. Box2D computes in floats and stops
// the program on a value it cannot use (a body whose turning inertia comes out 0 or
// less): a shape outside these limits is left out with a message naming the file, the
// entity and the field, a mass is held within them, and a force, velocity or position
// that is not a finite number (or beyond them) is refused with a message.

namespace rs::physics {

// Sizes and distances of a shape from its entity, in metres at the entity's world scale.
inline constexpr float kMaxExtent = 1e5f;
// Densities of shapes that give mass (0 gives none).
inline constexpr float kMinDensity = 1e-6f, kMaxDensity = 1e6f;
// A body's mass in kilograms.
inline constexpr float kMinMass = 1e-3f, kMaxMass = 1e6f;
// The largest force (newtons), speed (metres or degrees a second), position (metres) and
// gravity scale.
inline constexpr float kMaxForce = 1e12f, kMaxSpeed = 1e7f, kMaxPosition = 1e8f, kMaxScale = 1e6f;
// A body's own turning inertia must be at least this share of its inertia about its
// entity's origin: below it the library's float arithmetic cancels it out. A circle may sit
// about 220 radii from its entity.
inline constexpr double kMinInertiaShare = 1e-5;

}  // namespace rs::physics
