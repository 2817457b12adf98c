// Opens and closes one panel of a menu built from scene objects, for buttons
// that show or hide it at once (the quit confirmation).
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class PanelSwitch : public engine::Behaviour {
    ENGINE_CLASS(PanelSwitch)
public:
    engine::ObjectRef panel;       // none: the buttons do nothing

    void Show();
    void Hide();
    static void describe(engine::ClassBuilder<PanelSwitch>& c);
};
