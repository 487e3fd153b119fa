#pragma once
// Reading a whole file the game was given (a document, a replay).

#include <string>

namespace rs {

// False when the path is not a plain file or cannot be read; `out` then holds nothing.
bool readTextFile(const std::string& path, std::string& out);

// "line 3, column 7" for the 1-based byte offset `byte`, so a typo can be found.
std::string lineAndColumn(const std::string& text, size_t byte);

}  // namespace rs
