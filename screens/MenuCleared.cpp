#include "screens/MenuCleared.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/App.h"
#include "engine/Gui.h"
#include "engine/Lookups.h"
#include "engine/Scenes.h"

ENGINE_REGISTER(MenuCleared)

namespace {
// `prefix`, the number and `suffix` in `buffer`: the screen is drawn every
// frame, and "Cleared Level 10" is past a short string's inline room.
std::string_view captionWithNumber(char (&buffer)[48], std::string_view prefix, long long number, std::string_view suffix) {
    char* at = std::copy(prefix.begin(), prefix.end(), buffer);
    at = std::to_chars(at, buffer + sizeof buffer - suffix.size(), number).ptr;
    at = std::copy(suffix.begin(), suffix.end(), at);
    return {buffer, std::size_t(at - buffer)};
}
}  // namespace

void MenuCleared::describe(engine::ClassBuilder<MenuCleared>& c) { describeMenu(c); }

// Everything comes from the current build index on every pass: nothing is kept.
void MenuCleared::DrawScreen() {
    const int buildIndex = engine::scenes().activeIndex();
    // Level 1 is the scene after the build's menu: index 2 in the 25-level game, 1 in the coin run.
    const int levelNumber = buildIndex - Utility::MenuBuildIndex();
    drawCredits(levelNumber);
    const bool nextLevelExists = buildIndex + 1 < engine::scenes().count();
    if (nextLevelExists) {
        drawWaysOnWithNextLevel(buildIndex);
        char buffer[48];
        drawTitle(captionWithNumber(buffer, "Cleared Level ", levelNumber, ""));
    } else {
        drawWaysOnAfterLastLevel();
        drawTitle("Cleared All Levels");
    }
    ResetFontSizes();
}

void MenuCleared::drawCredits(int levelNumber) {
    const float rw = float(relWidth), rh = float(relHeight);
    char buffer[48];
    OutlinedText({4 * rw, 2.5f * rh, 1.2f * buttonWidth, buttonHeight},
                 captionWithNumber(buffer, "+", (long long)kCreditsPerLevel * levelNumber, " Credits"));
}

// The right-hand column stands 10 pixels from the right edge, built upward in button spacings.
void MenuCleared::drawWaysOnWithNextLevel(int buildIndex) {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    const float x = W - buttonWidth - 10;
    StoreButton({x, H - buttonHeight - buttonSpacing, buttonWidth, buttonHeight});
    if (FramedButton({x, H - buttonHeight - 3 * buttonSpacing, buttonWidth, buttonHeight}, "Next Level")) {
        engine::destroy(*this);
        if (Utility* keeper = Utility::instance()) keeper->LoadLevel(buildIndex + 1);
    }
    MainMenuButton({10, 10, buttonWidth, buttonHeight});
}

void MenuCleared::drawWaysOnAfterLastLevel() {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    StoreButton({W - buttonWidth - 10, H - buttonHeight - 3 * buttonSpacing, buttonWidth, buttonHeight});
    MainMenuButton({10, H - buttonHeight - 10, buttonWidth, buttonHeight});
}

void MenuCleared::drawTitle(std::string_view title) {
    const float W = float(engine::app().screenWidth);
    const float rw = float(relWidth), rh = float(relHeight);
    engine::gui().skin().label.fontSize = int(W * 0.05f);
    FilledCaption({1.5f * rw, rh, 7 * rw, 1.5f * rh}, title, engine::Color::yellow());
}
