#include "scorecard/game.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Lookups.h"
#include "engine/Scenes.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(game)

void game::describe(engine::ClassBuilder<game>& c) {
    c.field("noOfHoles", &game::noOfHoles)
        .field("holes", &game::holes, "par per hole")
        .field("holesHits", &game::holesHits, "shots per hole")
        .field("holesTotal", &game::holesTotal, "shots over par per hole")
        .field("curentHole", &game::curentHole)
        .field("holeTotalScore", &game::holeTotalScore)
        .field("totalGameScore", &game::totalGameScore)
        .field("normalSW", &game::normalSW, "canvas units")
        .field("normalSH", &game::normalSH, "canvas units")
        .field("minigolfSkin", &game::minigolfSkin)
        .field("mainMenuBack", &game::mainMenuBack)
        .field("scores9", &game::scores9)
        .field("parHits", &game::parHits)
        .field("holeTotal", &game::holeTotal)
        .field("totalScoreTex", &game::totalScoreTex)
        .statics("isInHole", &game::isInHole)
        .statics("noOfHits", &game::noOfHits)
        .statics("menu", &game::menu)
        .statics("mainMenu", &game::mainMenu)
        .statics("gameMenu", &game::gameMenu)
        .statics("scoreMenu", &game::scoreMenu);
}

void game::Awake() {
    engine::dontDestroyOnLoad(gameObject());
    curentHole = 1;
    sizeTheCard();
}

// A card shorter than the course would be read past its end: the missing
// entries are added as zeros, with one line for the scene's author.
void game::sizeTheCard() {
    if (noOfHoles < 0) {
        engine::log::error("game: noOfHoles is " + std::to_string(noOfHoles) + "; playing no holes");
        noOfHoles = 0;
    }
    const std::size_t needed = std::size_t(noOfHoles) + 1;
    for (auto* column : {&holes, &holesHits, &holesTotal})
        if (column->size() < needed) {
            if (column == &holes) engine::log::error("game: " + std::to_string(noOfHoles) + " holes but " + std::to_string(holes.size()) +
                                                     " pars (index 0 unused); the missing pars are 0");
            column->resize(needed, 0);
        }
    if (normalSW <= 0 || normalSH <= 0) {
        engine::log::error("game: the canvas size must be positive; using 1024 x 768");
        normalSW = kLayoutWidth;
        normalSH = kLayoutHeight;
    }
}

int game::parOf(int hole) const { return hole >= 0 && std::size_t(hole) < holes.size() ? holes[std::size_t(hole)] : 0; }

void game::Update() {
    holeTotalScore = noOfHits - parOf(curentHole);
    if (isInHole && curentHole >= 0 && std::size_t(curentHole) < holesTotal.size()) {
        holesTotal[std::size_t(curentHole)] = holeTotalScore;
        holesHits[std::size_t(curentHole)] = noOfHits;
    }
    if (engine::input().keyUp(engine::Key::Escape)) engine::app().quit();
}

// ---- GUI pass -----------------------------------------------------------------
// Each section reads the state as the sections before it in this pass left it.
void game::OnGUI() {
    if (minigolfSkin) engine::gui().setSkin(minigolfSkin);
    if (menu == mainMenu) drawMainMenu();
    if (menu == scoreMenu) drawFinalTotal();
    if (menu == gameMenu && !isInHole) drawHoleDisplay();
    if (isInHole && menu == gameMenu) drawScorecard();
}

// The layout keeps its proportions on every screen shape: stretched over a
// phone held upright it would be more than twice as tall as it is wide, its
// numbers spilling out of their columns. It is scaled to fit and placed.
void game::useCanvas(engine::Vec2 anchor, bool corner) {
    const engine::App& a = engine::app();
    const float W = float(a.screenWidth), H = float(a.screenHeight);
    // A corner panel needs only its own corner: on an upright phone it is
    // sized by the short side, not squeezed to fit the whole canvas across.
    const float s = corner ? std::min(W, H) / normalSH : std::min(W / normalSW, H / normalSH);
    engine::gui().setScale({s, s, 1});
    engine::gui().setOffset({anchor.x * (W - s * normalSW), anchor.y * (H - s * normalSH)});
}

void game::number(engine::Rect r, int value, const char* style) {
    engine::Gui& g = engine::gui();
    const engine::GuiStyle* s = g.skin().find(style);
    g.label(r, std::to_string(value), s ? *s : g.skin().label);
}

// The mode's buttons are pictures with no caption: the style draws them.
bool game::pictureButton(engine::Rect r, const char* style) { return engine::gui().button(r, "", style); }

void game::lockPointer(bool locked) {
    engine::app().lockPointer(locked);
    engine::app().showPointer(!locked);
}

void game::drawMainMenu() {
    useCanvas({0.5f, 0.5f});
    engine::gui().drawTexture({0, 0, normalSW, normalSH}, mainMenuBack);
    if (pictureButton(kStartButton, "startgame")) {
        engine::scenes().load(curentHole);
        lockPointer(true);
        menu = gameMenu;
    }
    // Our way back to the 25-level game; without it the mode could only be left by quitting.
    if (menu == mainMenu && pictureButton(kLeaveButton, "leave")) {
        lockPointer(false);
        engine::scenes().loadGame(scene::games::kDefault, engine::Scenes::GameStart::Fresh);
    }
}

void game::drawFinalTotal() {
    useCanvas({0.5f, 0.5f});
    if (totalScoreTex) {
        const float w = float(totalScoreTex->width), h = float(totalScoreTex->height);
        engine::gui().drawTexture({float(int(kLayoutWidth - w) / 2), float(int(kLayoutHeight - h) / 2), w, h}, totalScoreTex);
    }
    number(kFinalTotalLabel, totalGameScore, "gametotal");
    if (pictureButton(kFinalMainMenuButton, "mainmenu")) ReturnToMainMenu();
}

// Par and hits in the lower left corner, hole and total in the lower right,
// under the touch controls on every screen shape.
void game::drawHoleDisplay() {
    useCanvas({0, 1}, true);
    if (parHits) engine::gui().drawTexture({0, kLayoutHeight - float(parHits->height), float(parHits->width), float(parHits->height)}, parHits);
    number(kParLabel, parOf(curentHole), "score");
    number(kHitsLabel, noOfHits, "score");
    useCanvas({1, 1}, true);
    if (holeTotal)
        engine::gui().drawTexture({kLayoutWidth - float(holeTotal->width), kLayoutHeight - float(holeTotal->height), float(holeTotal->width),
                                   float(holeTotal->height)},
                                  holeTotal);
    number(kHoleLabel, curentHole, "score");
    number(kHoleTotalLabel, holeTotalScore, "score");
}

void game::drawScorecard() {
    totalGameScore = 0;
    lockPointer(false);
    useCanvas({0.5f, 0.5f});
    if (scores9) {
        const float w = float(scores9->width), h = float(scores9->height);
        engine::gui().drawTexture({float(int(kLayoutWidth - w) / 2), kCardTop, w, h}, scores9);
    }
    const int shown = std::min({curentHole, kCardColumns, noOfHoles});
    for (int k = 1; k <= shown; ++k) {
        const float x = kCardFirstColumn + kCardColumnStep * float(k - 1);
        number({x, kCardParRow, 40, 30}, holes[std::size_t(k)], "par");
        number({x, kCardHitsRow, 40, 30}, holesHits[std::size_t(k)], "hits");
        number({x, kCardTotalRow, 40, 30}, holesTotal[std::size_t(k)], "total");
    }
    for (int k = 1; k <= std::min(curentHole, noOfHoles); ++k) totalGameScore += holesTotal[std::size_t(k)];
    number(kCardTotalLabel, totalGameScore, "gametotal");
    if (curentHole < noOfHoles) {
        if (pictureButton(kCardMainMenuButton, "mainmenu")) ReturnToMainMenu();
        if (pictureButton(kCardNextHoleButton, "nexthole")) NextHole();
    }
    // After "nexthole" onto the last hole this shows in the same pass.
    if (curentHole == noOfHoles && pictureButton(kCardFinishButton, "finish")) menu = scoreMenu;
}

// ---- the two ways on ----------------------------------------------------------
void game::ReturnToMainMenu() {
    engine::scenes().load(0);
    lockPointer(false);
    menu = mainMenu;
    isInHole = false;
    curentHole = 1;
    noOfHits = 0;
    holeTotalScore = 0;
    totalGameScore = 0;
}

void game::NextHole() {
    if (curentHole < noOfHoles) ++curentHole;
    lockPointer(true);
    engine::scenes().load(curentHole);
    isInHole = false;
    noOfHits = 0;
    holeTotalScore = 0;
}
