#include "coinrun/PanelSwitch.h"

#include "engine/Object.h"

ENGINE_REGISTER(PanelSwitch)

void PanelSwitch::describe(engine::ClassBuilder<PanelSwitch>& c) {
    c.field("panel", &PanelSwitch::panel).operation("Show", &PanelSwitch::Show).operation("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() {
    if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void PanelSwitch::Hide() {
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}
