// Shows the objects beneath it only while an immediate-mode screen of a given
// class is on a given object, and, when told, only while a bool field of that
// screen is false: the way into the coin run stands on the main menu's own
// screen and keeps out of the level selection, the store and the credits.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class ShowWithScreen : public engine::Behaviour {
    ENGINE_CLASS(ShowWithScreen)
public:
    engine::ObjectRef screenObject;  // where the screens replace each other
    std::string screen;              // the screen's class name
    std::string hiddenWhile;         // a bool field of that screen; empty: none

    void LateUpdate() override;
    static void describe(engine::ClassBuilder<ShowWithScreen>& c);

private:
    bool screenShowing() const;
};
