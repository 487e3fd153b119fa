#pragma once
// A trigger whose reference the scene left empty (or whose target is gone) says so
// when it fires, naming the scene, its entity and the field, and does the rest.

#include "platform/core/Component.h"

void warnMissing(const rs::Component& c, const char* field);
