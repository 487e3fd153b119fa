#pragma once
// The files every run reads besides its scenes, checked before anything opens.

#include <string>

// False with the first fault (file, place and reason) in the settings, the build list,
// the sound clips or an input-actions document of `assetsDir`: a wrong file stops the
// game at start rather than playing with part of it.
bool checkStartFiles(const std::string& assetsDir, std::string& error);
