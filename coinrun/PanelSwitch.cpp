/*
 * Sets both panels outright instead of toggling them, so a second press of the same button leaves
 * the same state.
 */
#include "coinrun/PanelSwitch.h"

#include "engine/Object.h"

ENGINE_REGISTER(PanelSwitch)

void PanelSwitch::describe(engine::ClassBuilder<PanelSwitch>& c) {
    c.field("panel", &PanelSwitch::panel).field("covers", &PanelSwitch::covers).operation("Show", &PanelSwitch::Show).operation("Hide", &PanelSwitch::Hide);
}

namespace {
void setShown(engine::ObjectRef o, bool shown) {
    // The handle is looked up at each press; one without an object is skipped.
    if (engine::GameObject* p = o.get()) p->setActive(shown);
}
}  // namespace

void PanelSwitch::Show() {
    setShown(panel, true);
    setShown(covers, false);
}

void PanelSwitch::Hide() {
    setShown(panel, false);
    setShown(covers, true);
}
