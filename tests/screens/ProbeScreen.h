// A test-only screen on the menu frame: it draws one of the frame's captions
// or shared buttons, chosen by the test, at a fixed rectangle.
#pragma once
#include <string>

#include "screens/Menu.h"

class ProbeScreen : public Menu {
    ENGINE_CLASS(ProbeScreen)
public:
    static inline const engine::Rect kAt{100, 100, 200, 60};
    std::string draws;   // "OutlinedText", "Quit", "MainMenu", "Retry", "Play" or nothing
    int passes = 0;
    static void describe(engine::ClassBuilder<ProbeScreen>& c);

protected:
    void DrawScreen() override;
};
