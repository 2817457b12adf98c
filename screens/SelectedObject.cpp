/*
 * Registers the class and exposes its two values by name.
 */
#include "screens/SelectedObject.h"

ENGINE_REGISTER(SelectedObject)

void SelectedObject::describe(engine::ClassBuilder<SelectedObject>& c) {
    c.field("getMatFrom", &SelectedObject::getMatFrom).field("setMatOn", &SelectedObject::setMatOn);
}
