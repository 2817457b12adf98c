// Opens and closes one panel of a menu built from scene objects, for buttons
// that show or hide it at once (the quit confirmation). The panel it covers
// goes while it shows, so that no button of that panel answers under it.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class PanelSwitch : public engine::Behaviour {
    ENGINE_CLASS(PanelSwitch)
public:
    engine::ObjectRef panel;       // none: the buttons do nothing
    engine::ObjectRef covers;      // hidden while `panel` shows; none: nothing else changes

    void Show();
    void Hide();
    static void describe(engine::ClassBuilder<PanelSwitch>& c);
};
