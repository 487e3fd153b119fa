#pragma once
// Reading control paths: "<Keyboard>/space" is one control; "*/{Submit}"
// stands for every control with that usage; '*' matches any run of characters
// ("<Touchscreen>/touch*/press").

#include <string>

#include "platform/core/Math.h"

namespace rs {

class ControlSource;

// "<Keyboard>" of "<Keyboard>/space", "*" of "*/{Submit}", empty when malformed.
std::string controlLayout(const std::string& path);
// The value of the binding path; with wildcards or a usage, the most actuated match.
float readControl(const ControlSource& src, const std::string& path);
// A 2D control: a stick's "/x" and "/y", or a d-pad's four directions.
Vec2 readVector(const ControlSource& src, const std::string& path);
// The axis a direction of a stick is half of: "<Gamepad>/leftStick/up" is the
// positive half of "<Gamepad>/leftStick/y" (sign 1); empty when `path` names no direction.
std::string directionAxis(const std::string& path, float* sign = nullptr);
// Whether a concrete control path matches a pattern with '*'.
bool matchesPattern(const std::string& pattern, const std::string& path);

}  // namespace rs
