/*
 * Logs a warning made of scene path, entity id, behaviour type and field name.
 */
#include "triggers/Missing.h"

#include "platform/core/Game.h"

void warnMissing(const rs::Component& c, const char* field) {
    c.game().log().warn(c.game().scene().path + ": entity '" + c.entity().id() + "': " + c.typeName() + "." + field +
                        ": nothing to act on");
}
