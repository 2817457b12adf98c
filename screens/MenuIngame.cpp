/*
 * Draws one line of text and the reload button on every GUI pass; messages only change the stored
 * count, which the next pass shows.
 */
#include "screens/MenuIngame.h"

#include <string>

#include "engine/App.h"
#include "engine/Gui.h"
#include "engine/Scenes.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(MenuIngame)

void MenuIngame::describe(engine::ClassBuilder<MenuIngame>& c) {
    describeMenu(c);
    c.field("shotsLeft", &MenuIngame::shotsLeft, "shots")
        .field("status", &MenuIngame::status)
        .message(scene::messages::kSetShotsLeft.data(), &MenuIngame::SetShotsLeft);
}

void MenuIngame::SetShotsLeft(int i) { shotsLeft = i; }

void MenuIngame::StartScreen() { reloadTex = LoadTexture(scene::resources::kReloadPicture); }

void MenuIngame::DrawScreen() {
    drawReloadButton();
    engine::gui().skin().label.fontSize = BaseFontPixels();
    const float rw = float(relWidth), rh = float(relHeight);
    // A set status hides the count, which SetShotsLeft still keeps current.
    if (!status.empty()) OutlinedText({2.5f * rw, 0, 5 * rw, rh}, status);
    else OutlinedText({4 * rw, 0, 2.2f * rw, rh}, "Shots left: " + std::to_string(shotsLeft));
}

// Just left of the sound toggle; the level load replaces the scene, so the
// display doesn't destroy itself.
void MenuIngame::drawReloadButton() {
    const float W = float(engine::app().screenWidth);
    // At a width of 1920 and a button height of 100 the square spans x 1700 to 1800, leaving 120
    // pixels on its right.
    const engine::Rect r{W - 2 * buttonHeight - 20, 10, buttonHeight, buttonHeight};
    engine::gui().drawTexture(r, reloadTex);
    if (!engine::gui().button(r, "")) return;
    // Without a keeper the click does nothing.
    if (Utility* keeper = util.get()) keeper->LoadLevel(engine::scenes().activeIndex());
}
