/*
 * Breaks text greedily into lines against the caller's measure, and evens the lines out by
 * searching for a narrower width. wrapBalanced runs wrapText many times over, so measure should be
 * cheap and give the same answer for the same string.
 */
#include "platform/render/TextLayout.h"

namespace rs {

std::vector<std::string> wrapText(const std::string& text, float width, const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t from = 0;
    // With <= instead of <, empty text gives one empty line and a closing '\n' gives an empty last
    // line.
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line;
        size_t at = from;
        while (at < end) {
            while (at < end && text[at] == ' ') ++at;
            if (at >= end) break;
            size_t wordEnd = text.find(' ', at);
            // The next space may lie beyond this line's '\n', so the word is cut at end.
            if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
            const std::string word = text.substr(at, wordEnd - at);
            const std::string longer = line.empty() ? word : line + ' ' + word;
            // Without the empty test, a too wide first word would leave an empty line before it.
            if (!line.empty() && measure(longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = wordEnd;
        }
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

std::vector<std::string> wrapBalanced(const std::string& text, float width, const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines = wrapText(text, width, measure);
    if (lines.size() < 2) return lines;
    // The narrowest width that still needs no more lines.
    float lo = 0, hi = width;
    // Twelve halvings bring the gap down to width / 4096, about 0.1 for a width of 400. hi has
    // always been tried and found to fit, which is why the result uses it and not mid.
    for (int i = 0; i < 12; ++i) {
        const float mid = (lo + hi) / 2;
        if (wrapText(text, mid, measure).size() <= lines.size()) hi = mid;
        else lo = mid;
    }
    return wrapText(text, hi, measure);
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace rs
