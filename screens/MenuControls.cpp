#include "screens/MenuControls.h"

#include "engine/Gui.h"
#include "engine/Lookups.h"
#include "engine/Time.h"

ENGINE_REGISTER(MenuControls)

void MenuControls::describe(engine::ClassBuilder<MenuControls>& c) {
    describeMenu(c);
    c.field("credit", &MenuControls::credit).field("left", &MenuControls::left).field("right", &MenuControls::right);
}

void MenuControls::StartScreen() {
    engine::time().timeScale = 0;
    holdingGame_ = true;
}

void MenuControls::DrawScreen() {
    const float rw = float(relWidth), rh = float(relHeight);
    const engine::Rect plate{4 * rw, 1.1f * rh, 2 * rw, rh};
    engine::gui().drawTexture(plate, button);
    FilledCaption(plate, "Controls:", engine::Color::white());
    // Squares four tenths of the width wide; the button below is drawn after them, on top.
    engine::gui().drawTexture({rw, 3 * rh, 4 * rw, 4 * rw}, left);
    engine::gui().drawTexture({5 * rw, 3 * rh, 4 * rw, 4 * rw}, right);
    if (FramedButton({4 * rw, 8 * rh, buttonWidth, buttonHeight}, "Start")) {
        releaseGame();
        engine::destroy(*this);
    }
}

// The screen also goes when its scene is left (the back key, a reload while it
// shows): the next scene must not start with the game stopped.
void MenuControls::OnDestroy() { releaseGame(); }

// "Start" means normal speed, whatever the speed was before the screen.
void MenuControls::releaseGame() {
    if (!holdingGame_) return;
    engine::time().timeScale = 1;
    holdingGame_ = false;
}
