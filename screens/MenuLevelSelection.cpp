#include "screens/MenuLevelSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Gui.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(MenuLevelSelection)

void MenuLevelSelection::describe(engine::ClassBuilder<MenuLevelSelection>& c) {
    describeMenu(c);
    c.field("level", &MenuLevelSelection::level)
        .field("leftButton", &MenuLevelSelection::leftButton)
        .field("rightButton", &MenuLevelSelection::rightButton)
        .field("iL", &MenuLevelSelection::iL)
        .field("levelsPerPage", &MenuLevelSelection::levelsPerPage)
        .field("levels", &MenuLevelSelection::levels)
        .message("Switch", &MenuLevelSelection::Switch);
}

namespace {
int truncPixels(float v) { return int(std::trunc(v)); }
}  // namespace

// Every opening starts on the first page.
void MenuLevelSelection::StartScreen() {
    level = LoadTexture(scene::resources::kLevelTile);
    leftButton = LoadTexture(scene::resources::kLeftArrow);
    rightButton = LoadTexture(scene::resources::kRightArrow);
    iL = 0;
}

int MenuLevelSelection::pageCount() const {
    return int(std::ceil(float(levels) / float(levelsPerPage)));
}

void MenuLevelSelection::Switch(int step) {
    iL += step;
    if (iL < 0) iL = pageCount() - 1;
    else if (iL >= pageCount()) iL = 0;
}

// The last page's title always ends in " - 25": the game has 25 levels.
std::string MenuLevelSelection::pageTitle() const {
    const std::string first = "Levels " + std::to_string(firstLevel());
    return lastLevel() < 25 ? first + " - " + std::to_string(lastLevel()) : first + " - 25";
}

// On a screen wider than 16:9 the title's size is held to the top band, so it stays on the screen.
void MenuLevelSelection::DrawScreen() {
    const float W = float(engine::app().screenWidth);
    const float rw = float(relWidth), rh = float(relHeight);
    engine::GuiSkin& skin = engine::gui().skin();
    skin.label.fontSize = std::min(truncPixels(0.045f * W), truncPixels(kTitleBand * rh));
    OutlinedText({3 * rw, 0.05f * rh, 4 * rw, 0.75f * rh}, pageTitle());
    skin.button.fontSize = truncPixels(0.045f * W * (tileSide() / rw));
    drawTiles();
    ResetFontSizes();
    drawPageArrows();
    drawWaysOut();
}

// A tenth of the width, unless the rows (two grid rows apart) are closer than
// that: then as much of the row step as keeps a gap between the rows.
float MenuLevelSelection::tileSide() const {
    return std::min(float(relWidth), kTileOfRowStep * 2 * float(relHeight));
}

// Rows of four tiles, two grid rows apart; a tile smaller than its tenth of
// the width stands in the middle of where the full tile would.
void MenuLevelSelection::drawTiles() {
    const float rw = float(relWidth), rh = float(relHeight);
    const float rowStart = float(truncPixels(2.85f * rw));
    const float step = float(truncPixels(1.1f * rw));
    const float side = tileSide(), inset = (rw - side) / 2;
    engine::Rect cell{rowStart, rh, rw, rw};
    const int last = std::min(lastLevel(), levels);
    for (int n = firstLevel(); n <= last; ++n) {
        const std::string number = std::to_string(n);
        const engine::Rect tile{cell.x + inset, cell.y + inset, side, side};
        engine::gui().drawTexture(tile, level);
        DrawOutline(tile, number);
        if (engine::gui().button(tile, number))
            if (Utility* keeper = Utility::instance()) keeper->LoadLevelInSelection(std::string(scene::levels::kNamePrefix) + number);
        cell.x += step;
        if (cell.x >= 7 * rw) {
            cell.x = rowStart;
            cell.y += 2 * rh;
        }
    }
}

void MenuLevelSelection::drawPageArrows() {
    if (levels <= levelsPerPage) return;
    const float rw = float(relWidth), rh = float(relHeight);
    if (engine::gui().button({rw, 3.5f * rh, rw, rw}, leftButton)) Switch(-1);
    if (engine::gui().button({8 * rw, 3.5f * rh, rw, rw}, rightButton)) Switch(1);
}

// Both stay inside the menu scene: no level is loaded.
void MenuLevelSelection::drawWaysOut() {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    const float bw = buttonWidth, bh = buttonHeight;
    if (FramedButton({W - bw - 10, H - 2 * bh - 10, bw, bh}, "Store")) SwitchToScreen("MenuSelection");
    if (FramedButton({10, H - 2 * bh - 10, bw, bh}, "Main Menu")) SwitchToScreen("MenuMain");
}

bool MenuLevelSelection::GoBack() {
    SwitchToScreen("MenuMain");
    return true;
}
