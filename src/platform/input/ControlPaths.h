#pragma once
// Reading control paths: "<Keyboard>/space" is one control; "*/{Submit}"
// stands for every control with that usage; '*' matches any run of characters
// ("<Touchscreen>/touch*/press"). A binding's path is compiled once into a
// reading of control numbers, so evaluating it compares no strings.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Devices.h"

namespace rs {

class ControlSource;

// "<Keyboard>" of "<Keyboard>/space", "*" of "*/{Submit}", empty when malformed.
std::string controlLayout(const std::string& path);
// The axis a direction of a stick is half of: "<Gamepad>/leftStick/up" is the
// positive half of "<Gamepad>/leftStick/y" (sign 1); empty when `path` names no direction.
std::string directionAxis(const std::string& path, float* sign = nullptr);
// Whether a concrete control path matches a pattern with '*'.
bool matchesPattern(const std::string& pattern, const std::string& path);

// One binding path ready to read: the most actuated of the controls it stands for.
struct ControlReading {
    std::vector<ControlId> ids;  // a plain path's control, or those answering to a usage
    std::string pattern;         // a path with '*': matched against the actuated controls
};
ControlReading compileReading(const ControlSource& src, const std::string& path);
float readControl(const ControlSource& src, const ControlReading& reading);

// A 2D control: a stick's "/x" and "/y", or a d-pad's four directions.
struct VectorReading {
    ControlReading x, y, right, left, up, down;
};
VectorReading compileVector(const ControlSource& src, const std::string& path);
Vec2 readVector(const ControlSource& src, const VectorReading& reading);

}  // namespace rs
