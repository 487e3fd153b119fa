#pragma once
// The controls a player may choose for a command, each with a number that
// never changes (the progress store keeps choices as these numbers) and the
// name a player reads ("Space", "Left stick ←", "A button").

#include <string>

namespace rs {

// The control's number, 1 and up; 0 when a player cannot choose it.
int bindableCode(const std::string& path);
// The control of that number; empty when there is none.
std::string bindableControl(int code);
// What a player calls the control; the path itself for one we have no name for.
std::string controlName(const std::string& path);

}  // namespace rs
