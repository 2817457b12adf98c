/*
 * Redraws the whole screen on every GUI pass from the grid and button sizes Menu keeps, holding no
 * state of its own.
 */
#include "screens/MenuGameOver.h"

#include "engine/App.h"
#include "engine/Gui.h"

ENGINE_REGISTER(MenuGameOver)

void MenuGameOver::describe(engine::ClassBuilder<MenuGameOver>& c) { describeMenu(c); }

void MenuGameOver::DrawScreen() {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    const float rw = float(relWidth), rh = float(relHeight);
    engine::gui().skin().label.fontSize = int(W * 0.07f);
    FilledCaption({2 * rw, rh, 6 * rw, 1.5f * rh}, "Game Over!", engine::Color::yellow());
    // The skin outlives this call, so the title's larger label size is put back before the buttons
    // below draw their captions.
    ResetFontSizes();
    // The right-hand column, 10 pixels from the right edge, built upward.
    const float x = W - buttonWidth - 10;
    StoreButton({x, H - buttonHeight - buttonSpacing, buttonWidth, buttonHeight});
    RetryButton({x, H - buttonHeight - 3 * buttonSpacing, buttonWidth, buttonHeight});
    MainMenuButton({10, 10, buttonWidth, buttonHeight});
}
