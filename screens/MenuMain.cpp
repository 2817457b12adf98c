#include "screens/MenuMain.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "hole/SceneNames.h"
#include "screens/SmoothFollow.h"

ENGINE_REGISTER(MenuMain)

void MenuMain::describe(engine::ClassBuilder<MenuMain>& c) {
    describeMenu(c);
    c.field("showCredit", &MenuMain::showCredit).field("credit", &MenuMain::credit);
}

void MenuMain::StartScreen() {
    if (SmoothFollow* camera = SmoothFollow::onMainCamera()) camera->SetTarget(0, 20, 3);
    Utility* keeper = util.get();
    if (keeper && keeper->loadStore) {
        keeper->loadStore = false;
        SwitchToScreen("MenuSelection");
    }
}

void MenuMain::DrawScreen() {
    if (showCredit) drawCreditsPanel();
    else drawMainButtons();
}

// The column's heights count in button heights, not spacings.
void MenuMain::drawMainButtons() {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    const float bw = buttonWidth, bh = buttonHeight;
    const engine::Rect play{W - bw - 40, H - 5 * bh - 10, bw, bh};   // the column's top and its left edge
    engine::gui().drawTexture(logoRect(play), logo);
    engine::gui().skin().label.normal.textColor = engine::Color::black();
    if (FramedButton({W - bw - 30, H - 4 * bh - 10, bw, bh}, "Store")) SwitchToScreen("MenuSelection");
    PlayButton(play);
    QuitButton({W - bw - 10, H - 2 * bh - 10, bw, bh});
    // Our way into the credits: a button in the free corner opposite the column.
    if (FramedButton({10, H - bh - 10, bw, bh}, "Credits")) showCredit = true;
    // Above it, the nine-hole scorecard mode: a game of its own.
    if (FramedButton({10, H - 2 * bh - 20, bw, bh}, "Classic 9")) engine::scenes().loadGame(scene::games::kScorecard, engine::Scenes::GameStart::Fresh);
}

// Across the top, 7 by 2 tenths of the width. A screen wider than 16:9 has
// too little height for that above the column of buttons, so there the logo
// is as large as it fits, beside the column or above it, in its proportions.
engine::Rect MenuMain::logoRect(engine::Rect column) const {
    const float rw = float(relWidth);
    const engine::Rect full{2 * rw + 20, 10, 7 * rw, 2 * rw};
    if (!WiderThanTheGrid()) return full;
    const float aspect = full.width / full.height;
    const float besideWidth = column.x - kLogoGap - full.x;
    const float aboveWidth = (column.y - kLogoGap - full.y) * aspect;
    const float width = std::clamp(std::max(besideWidth, aboveWidth), 0.0f, full.width);
    // Beside the column it keeps its left edge; above it, its middle.
    const float x = besideWidth >= aboveWidth ? full.x : full.x + (full.width - width) / 2;
    return {x, full.y, width, width / aspect};
}

void MenuMain::drawCreditsPanel() {
    engine::Gui& g = engine::gui();
    engine::GuiSkin& skin = g.skin();
    const float W = float(engine::app().screenWidth);
    const float rw = float(relWidth), rh = float(relHeight), bw = buttonWidth, bh = buttonHeight;

    skin.label.alignment = engine::TextAnchor::UpperCenter;
    FilledCaption({2 * rw, 1.1f * rh, 6 * rw, rh}, "Music by:", engine::Color::white());

    skin.label.alignment = engine::TextAnchor::MiddleCenter;
    const int remembered = skin.label.fontSize;
    const int small = int(std::trunc(W * 0.025f));
    skin.label.fontSize = small;
    skin.button.fontSize = small;
    // Two button heights high, but never into the next button two and a half grid rows down.
    const float height = std::min(2 * bh, 2.5f * rh - kCreditsGap * rh);
    if (FramedButton({2.25f * rw, 2.5f * rh, 2.75f * bw, height}, kMusicCredit)) openMusicCredit();
    if (FramedButton({2.25f * rw, 5 * rh, 2.75f * bw, height}, kLicenceCaption)) engine::app().openUrl(kLicenceLink);
    skin.label.fontSize = remembered;
    skin.button.fontSize = remembered;

    if (FramedButton({4 * rw, 8 * rh, bw, bh}, "Back")) showCredit = false;
}

void MenuMain::openMusicCredit() {
    const std::filesystem::path file = engine::resources().locate(kMusicCreditFolder, kMusicCreditFile);
    if (file.empty()) {
        engine::log::error(std::string("the music credit ") + kMusicCreditFolder + "/" + kMusicCreditFile + " is missing");
        return;
    }
    engine::app().openUrl(engine::fileUrl(file));
}

// The credits panel closes as its "Back" would; the main buttons quit.
bool MenuMain::GoBack() {
    if (!showCredit) return false;
    showCredit = false;
    return true;
}
