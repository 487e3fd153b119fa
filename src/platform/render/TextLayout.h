#pragma once
// Breaking text into lines: a text command's lines are separated by '\n' and
// stacked kLineSpacing font sizes apart (DejaVu Sans's own line height).

#include <functional>
#include <string>
#include <vector>

namespace rs {

inline constexpr float kLineSpacing = 1.17f;

// `text` broken at spaces into lines no wider than `width`, as `measure` says (the width of a
// line in the units of `width`); its own line breaks stay. A word wider than `width` keeps a
// line of its own (the painter shrinks it).
std::vector<std::string> wrapText(const std::string& text, float width, const std::function<float(const std::string&)>& measure);

// The same number of lines as wrapText gives, but as even as they can be: no short last word
// left alone ("hop on / them").
std::vector<std::string> wrapBalanced(const std::string& text, float width, const std::function<float(const std::string&)>& measure);

// The lines joined with '\n', as a text command carries them.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace rs
