#include "mechanisms/Register.h"

#include "mechanisms/Shuttle.h"
#include "platform/data/Registry.h"

void registerMechanismBehaviours(rs::Registry& r) { r.add<mb>("mb"); }
