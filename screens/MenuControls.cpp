#include "screens/MenuControls.h"

#include <algorithm>

#include "controls/JoystickCS.h"
#include "engine/Gui.h"
#include "engine/ImageElement.h"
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
    putTouchControlsAway();
}

void MenuControls::DrawScreen() {
    const float rw = float(relWidth), rh = float(relHeight);
    const engine::Rect plate{4 * rw, 1.1f * rh, 2 * rw, rh};
    engine::gui().drawTexture(plate, button);
    // Filled like a framed button's caption: white on the pale plate read only by its outline.
    FilledCaption(plate, "Controls:", engine::gui().skin().button.normal.textColor);
    // Squares four tenths of the width wide; the button below is drawn after them, on top.
    engine::gui().drawTexture(pictureRect(rw), left);
    engine::gui().drawTexture(pictureRect(5 * rw), right);
    if (FramedButton({4 * rw, 8 * rh, buttonWidth, buttonHeight}, "Start")) {
        releaseGame();
        engine::destroy(*this);
    }
}

// The screen also goes when its scene is left (the back key, a reload while it
// shows): the next scene must not start with the game stopped.
void MenuControls::OnDestroy() { releaseGame(); }

// A square four tenths of the width wide from `x`, three grid rows down. A
// screen wider than 16:9 has no room for that above "Start", so there each
// picture is as large as fits between the third and the eighth grid row, in
// the middle of its square.
engine::Rect MenuControls::pictureRect(float x) const {
    const float rw = float(relWidth), rh = float(relHeight);
    const engine::Rect full{x, 3 * rh, 4 * rw, 4 * rw};
    if (!WiderThanTheGrid()) return full;
    const float side = std::min(full.width, 5 * rh - kPictureGap);
    return {x + (full.width - side) / 2, full.y, side, side};
}

// "Start" means normal speed, whatever the speed was before the screen.
void MenuControls::releaseGame() {
    if (!holdingGame_) return;
    engine::time().timeScale = 1;
    holdingGame_ = false;
    bringTouchControlsBack();
}

// The stick and the shot button lie under the pictures of them: while the
// game is held they take no finger and aren't drawn, so a tap on a picture
// neither turns the aim nor starts a charge.
void MenuControls::putTouchControlsAway() {
    for (JoystickCS* control : engine::findObjectsOfType<JoystickCS>()) {
        if (!control->enabled()) continue;
        control->setEnabled(false);
        if (engine::ImageElement* image = control->gameObject().getComponent<engine::ImageElement>()) image->setEnabled(false);
        putAway_.push_back(engine::refTo(control));
    }
}

void MenuControls::bringTouchControlsBack() {
    for (const engine::Ref<JoystickCS>& entry : putAway_)
        if (JoystickCS* control = entry.get()) {
            control->setEnabled(true);
            if (engine::ImageElement* image = control->gameObject().getComponent<engine::ImageElement>()) image->setEnabled(true);
        }
    putAway_.clear();
}
