/*
 * Common base of the menu screens: it loads the shared pictures and skin, finds or creates the
 * persistent keeper, and supplies the captions and buttons the screens draw. Start prepares these
 * and then calls StartScreen; each GUI pass resets the fonts and layout units before calling
 * DrawScreen. The buttons report a click by returning true, and those that leave the screen
 * destroy this component as they do so. Font sizes and text colour live in the current GUI skin,
 * so helpers that change them affect whatever is drawn afterwards.
 */
#include "screens/Menu.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "hole/SceneNames.h"

namespace {

constexpr const char* kStorePageLink = "https://play.google.com/store/apps/details?id=com.pocketputt.minigolf";

// A missing or broken picture or skin leaves its field empty: the screen draws without it.
template <class T>
std::shared_ptr<T> loadOrWarn(std::string_view name) {
    std::string why;
    auto r = engine::resources().load<T>(name, &why);
    if (!r) engine::log::warning(std::string("Menu: ") + why);
    return r;
}

// Sizes are single-precision products, truncated toward zero.
int truncPixels(float product) { return int(std::trunc(product)); }

}  // namespace

// ---- set-up step ----------------------------------------------------------------
void Menu::Start() {
    loadSharedResources();
    playStoreLink = kStorePageLink;
    findKeeper();
    if (Utility* keeper = util.get()) amazon = keeper->amazon;
    fontSize = kBaseFontSize;
    // Runs last, so a screen's own set-up finds the resources, the keeper and the base font size
    // in place.
    StartScreen();
}

void Menu::loadSharedResources() {
    gS = loadOrWarn<engine::GuiSkin>(scene::resources::kScreenSkin);
    googlePlayImage = LoadTexture(scene::resources::kStoreBadge);
    logo = LoadTexture(scene::resources::kLogo);
    button = LoadTexture(scene::resources::kButtonPicture);
}

// The first screen that finds no music player makes it; every later one finds it by name.
void Menu::findKeeper() {
    engine::GameObject* player = engine::find(scene::objects::kMusicPlayer);
    if (!player) {
        const Utility::MadeMusicPlayer made = Utility::makeMusicPlayer();
        musicP = made.music;
        player = made.player;
        // Surviving scene loads is what lets later screens find this player by name instead of
        // making another.
        if (player) engine::dontDestroyOnLoad(*player);
    }
    util = engine::refTo(player ? player->getComponent<Utility>() : nullptr);
    if (!util) engine::log::error("Menu: no persistent keeper on \"Music(Clone)\"");
}

// ---- GUI step -------------------------------------------------------------------
void Menu::OnGUI() {
    // Must precede ResetFontSizes, which writes into the current skin.
    engine::gui().setSkin(gS);
    const float W = float(engine::app().screenWidth);
    const float H = float(engine::app().screenHeight);
    ResetFontSizes();
    // Whole-pixel tenths of the screen: 1280 x 720 gives 128 and 72, hence buttons of 256 by 92.16
    // spaced 100.8 apart.
    relWidth = truncPixels(W * 0.1f);
    relHeight = truncPixels(H * 0.1f);
    // Buttons keep their proportions from the width; the spacing follows the height.
    buttonWidth = 2.0f * float(relWidth);
    buttonHeight = 0.72f * float(relWidth);
    buttonSpacing = 1.4f * float(relHeight);
    DrawScreen();
}

// Compares with 16:9 by cross-multiplying, which avoids rounding. Exactly 16:9 is not wider: 1280
// x 720 gives 11520 on both sides.
bool Menu::WiderThanTheGrid() {
    const engine::App& a = engine::app();
    return a.screenWidth * 9 > a.screenHeight * 16;
}

int Menu::BaseFontPixels() const { return truncPixels(fontSize * float(engine::app().screenWidth)); }

// Repeated every pass so that a size changed in the skin by an earlier pass doesn't carry over.
// Label and button start equal, which FramedButton's outline depends on.
void Menu::ResetFontSizes() {
    engine::GuiSkin& skin = engine::gui().skin();
    skin.button.fontSize = BaseFontPixels();
    skin.label.fontSize = BaseFontPixels();
}

// ---- captions -------------------------------------------------------------------
void Menu::DrawOutline(engine::Rect r, std::string_view text) {
    // Four copies, each shifted one pixel, in the label's current text colour; the caller draws
    // the middle over them.
    engine::Gui& g = engine::gui();
    g.label({r.x - 1, r.y, r.width, r.height}, text);
    g.label({r.x + 1, r.y, r.width, r.height}, text);
    g.label({r.x, r.y - 1, r.width, r.height}, text);
    g.label({r.x, r.y + 1, r.width, r.height}, text);
}

void Menu::OutlinedText(engine::Rect r, std::string_view text) {
    DrawOutline(r, text);
    engine::Color& colour = engine::gui().skin().label.normal.textColor;
    // Kept by value, because colour is a reference into the skin and the next line overwrites it.
    const engine::Color remembered = colour;
    colour = engine::Color::white();
    engine::gui().label(r, text);
    colour = remembered;
}

// Unlike OutlinedText, this leaves the label colour black whatever it was before, so later
// outlines come out black.
void Menu::FilledCaption(engine::Rect r, std::string_view text, engine::Color fill) {
    DrawOutline(r, text);
    engine::Color& colour = engine::gui().skin().label.normal.textColor;
    colour = fill;
    engine::gui().label(r, text);
    colour = engine::Color::black();
}

void Menu::DrawFreeGame(engine::Rect) {}

std::shared_ptr<engine::Texture> Menu::LoadTexture(std::string_view name) { return loadOrWarn<engine::Texture>(name); }

// ---- buttons --------------------------------------------------------------------
bool Menu::FramedButton(engine::Rect r, std::string_view caption) {
    engine::Gui& g = engine::gui();
    g.drawTexture(r, button);
    engine::GuiSkin& skin = g.skin();
    // Both sizes are saved because a long caption shrinks both; restoring them keeps the shrinking
    // to this one button.
    const int labelSize = skin.label.fontSize, buttonSize = skin.button.fontSize;
    const int fitted = CaptionFontSize(r.width, caption);
    // The outline uses the label style and the caption the button style, so both need the same
    // size to line up.
    if (fitted != buttonSize) skin.label.fontSize = skin.button.fontSize = fitted;
    DrawOutline(r, caption);
    const bool clicked = g.button(r, caption);
    skin.label.fontSize = labelSize;
    skin.button.fontSize = buttonSize;
    return clicked;
}

// Text widths grow with the size, so stepping down from the fitting ratio finds it in a step or two.
int Menu::CaptionFontSize(float frameWidth, std::string_view caption) {
    engine::Gui& g = engine::gui();
    // Measured on a copy, so trying out sizes leaves the skin alone.
    engine::GuiStyle style = g.skin().button;
    const float room = frameWidth * (1 - 2 * kCaptionMargin);
    const float width = g.textSize(style, caption).x;
    if (width <= room || style.fontSize <= 1) return style.fontSize;
    // Scales by the overshoot: size 30 with width 200 in a room of 180 starts at 27. The loop then
    // corrects for widths that don't shrink in exact proportion, and size 1 is the floor even if
    // the text is still too wide.
    style.fontSize = std::max(1, int(float(style.fontSize) * room / width));
    while (style.fontSize > 1 && g.textSize(style, caption).x > room) --style.fontSize;
    return style.fontSize;
}

// A true result means this screen has been marked for destruction, so the caller should not count
// on it lasting.
bool Menu::MainMenuButton(engine::Rect r) {
    if (!FramedButton(r, "Main Menu")) return false;
    engine::destroy(*this);
    if (Utility* keeper = Utility::instance()) keeper->LoadMainMenu();
    return true;
}

bool Menu::RetryButton(engine::Rect r) {
    if (!FramedButton(r, "Retry")) return false;
    engine::destroy(*this);
    // Retrying is loading the active scene's own index again.
    if (Utility* keeper = Utility::instance()) keeper->LoadLevel(engine::scenes().activeIndex());
    return true;
}

bool Menu::PlayButton(engine::Rect r) {
    if (!FramedButton(r, "Play")) return false;
    SwitchToScreen("MenuLevelSelection");
    return true;
}

// The screen stays: the load that follows replaces the scene.
bool Menu::StoreButton(engine::Rect r) {
    if (!FramedButton(r, "Store")) return false;
    if (Utility* keeper = Utility::instance()) keeper->OpenStore();
    return true;
}

// Quitting leaves the screen in place: the application ends around it.
bool Menu::QuitButton(engine::Rect r) {
    if (!FramedButton(r, "Quit")) return false;
    engine::app().quit();
    return true;
}

void Menu::SwitchToScreen(std::string_view className) {
    // Looked up before anything is destroyed, so an unknown name leaves the present screen
    // working.
    const engine::ClassInfo* next = engine::classes::find(className);
    if (!next) {
        engine::log::error("Menu: there is no screen \"" + std::string(className) + "\" to switch to");
        return;
    }
    engine::destroy(*this);
    // The new screen goes on the same object. gameObject() is still called on this component after
    // destroy, so the order relies on destruction not being immediate.
    gameObject().addComponent(*next);
}
