/*
 * Draws the skin store and turns button presses into calls on the catalogue. StartScreen gathers
 * the pictures, the credits and the registered Selector once, and DrawScreen then lays the whole
 * screen out again from them on every call. Which skin is shown and which is chosen is known to
 * the Selector alone, so this class keeps no index of its own and asks again at each draw.
 */
#include "screens/MenuSelection.h"

#include <string>

#include "engine/App.h"
#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "hole/SceneNames.h"
#include "screens/SmoothFollow.h"

ENGINE_REGISTER(MenuSelection)

void MenuSelection::describe(engine::ClassBuilder<MenuSelection>& c) {
    describeMenu(c);
    c.field("leftButton", &MenuSelection::leftButton)
        .field("rightButton", &MenuSelection::rightButton)
        .field("selector", &MenuSelection::selector)
        .field("credits", &MenuSelection::credits);
}

// The store may be reached from a stopped game: it runs at full speed.
void MenuSelection::StartScreen() {
    engine::time().timeScale = 1;
    leftButton = LoadTexture(scene::resources::kLeftArrow);
    rightButton = LoadTexture(scene::resources::kRightArrow);
    credits = engine::prefs().getInt64(scene::prefs::kCredits);
    // The catalogue registers itself in its Awake, so that must have run before this line.
    selector = Selector::instance;
    if (!selector) engine::log::error("MenuSelection: there is no skin catalogue in this scene");
    // View 1 is the skin models: the camera settles 1 metre behind and 0.5 above it. Without a
    // follow camera the store still works, just with no glide.
    if (SmoothFollow* camera = SmoothFollow::onMainCamera()) camera->SetTarget(1, 1, 0.5f);
}

void MenuSelection::DrawScreen() { Selection(); }

void MenuSelection::Selection() {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    const float rw = float(relWidth), rh = float(relHeight), bw = buttonWidth, bh = buttonHeight;
    OutlinedText({3 * rw, 0.25f * rh, 4 * rw, rh}, "Ball Skin Store");
    OutlinedText({3 * rw, 1.5f * rh, 4 * rw, rh}, "Credits: " + std::to_string(credits));
    // With no catalogue the title, the credits and the two bottom buttons still appear, so the
    // player can leave.
    if (Selector* catalogue = selector.get()) {
        // The name stands just above the choose button, which would cover it.
        const engine::Rect r{4 * rw, 7 * rh, 1.3f * bw, bh};
        OutlinedText({r.x, r.y - bh, r.width, bh}, catalogue->CurrentSelectionName());
        drawChooseButton(*catalogue, r);
        // drawChooseButton leaves the GUI switched off when the shown skin is the chosen one.
        // Without this line the arrows would then be dead and the player could not browse away.
        engine::gui().setEnabled(true);
        // Both sides use the column width, which keeps the arrow square: with relWidth 100 it is
        // 75 by 75, starting at x = 100.
        drawArrow({rw, 5 * rh, 0.75f * rw, 0.75f * rw}, leftButton, *catalogue, -1);
        drawArrow({8 * rw, 5 * rh, 0.75f * rw, 0.75f * rw}, rightButton, *catalogue, 1);
    }
    // Both stay inside the menu scene: no level is loaded.
    if (FramedButton({10, H - bh - 10, bw, bh}, "Main Menu")) SwitchToScreen("MenuMain");
    PlayButton({W - bw - 10, H - bh - 10, bw, bh});
}

// The skin already chosen shows "Selected", inactive.
void MenuSelection::drawChooseButton(Selector& catalogue, engine::Rect r) {
    engine::Gui& g = engine::gui();
    g.drawTexture(r, button);
    // Both are catalogue indices: with entry 2 chosen and entry 3 shown, the button reads "Select"
    // and can be pressed.
    const bool chosen = catalogue.setObject == catalogue.currentSelection;
    if (chosen) g.setEnabled(false);
    const char* caption = chosen ? "Selected" : "Select";
    DrawOutline(r, caption);
    if (g.button(r, caption)) catalogue.SetSelection();
}

void MenuSelection::drawArrow(engine::Rect r, const std::shared_ptr<engine::Texture>& picture, Selector& catalogue, int step) {
    engine::gui().drawTexture(r, picture);
    if (engine::gui().button(r, "")) catalogue.Switch(step);
}

// Returning true tells the keeper's back key handling that the step is done; otherwise it would go
// on and might quit the game.
bool MenuSelection::GoBack() {
    SwitchToScreen("MenuMain");
    return true;
}
