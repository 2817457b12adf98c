// The scorecard keeper of the nine-hole mode: one object, cloned by startgame,
// that survives every hole's load. It keeps the card (par, hits and the score
// against par of each hole), draws every screen of the mode (main menu, hole
// display, scorecard, final total) on a virtual canvas, and loads the holes.
// The aim arrow reads `isInHole`, which stays false outside the mode.
#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Gui.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class game : public engine::Behaviour {
    ENGINE_CLASS(game)
public:
    // ---- editor values ---------------------------------------------------------
    int noOfHoles = 0;
    std::vector<int> holes;           // par of hole k at index k (1..noOfHoles); index 0 unused
    std::vector<int> holesHits;       // hits recorded for hole k, same indexing
    std::vector<int> holesTotal;      // hits minus par recorded for hole k, same indexing
    float normalSW = 1024, normalSH = 768;   // the virtual canvas, canvas units
    std::shared_ptr<engine::GuiSkin> minigolfSkin;
    std::shared_ptr<engine::Texture> mainMenuBack;
    std::shared_ptr<engine::Texture> scores9;      // the empty nine-column card
    std::shared_ptr<engine::Texture> parHits;      // the hole display's left panel
    std::shared_ptr<engine::Texture> holeTotal;    // the hole display's right panel
    std::shared_ptr<engine::Texture> totalScoreTex;

    // ---- state -----------------------------------------------------------------
    int curentHole = 1;
    int holeTotalScore = 0;    // hits minus par of the current hole, every frame
    int totalGameScore = 0;    // sum of the recorded hole totals, while the card shows

    static inline bool isInHole = false;
    static inline int noOfHits = 0;
    static inline int menu = 0;
    static inline int mainMenu = 0;
    static inline int gameMenu = 1;
    static inline int scoreMenu = 2;

    // ---- layout, canvas units of the 1024 x 768 layout -------------------------
    static constexpr float kLayoutWidth = 1024, kLayoutHeight = 768;
    static constexpr engine::Rect kStartButton{275, 600, 473, 63};
    static constexpr engine::Rect kLeaveButton{24, 24, 96, 96};
    static constexpr engine::Rect kFinalTotalLabel{480, 397, 60, 30};
    static constexpr engine::Rect kFinalMainMenuButton{395, 460, 236, 35};
    static constexpr engine::Rect kParLabel{85, 700, 40, 30}, kHitsLabel{85, 731, 40, 30};
    static constexpr engine::Rect kHoleLabel{898, 700, 40, 30}, kHoleTotalLabel{898, 731, 40, 30};
    static constexpr float kCardTop = 100;
    static constexpr float kCardFirstColumn = 235, kCardColumnStep = 64;
    static constexpr float kCardParRow = 202, kCardHitsRow = 251, kCardTotalRow = 300;
    static constexpr int kCardColumns = 9;
    static constexpr engine::Rect kCardTotalLabel{812, 300, 60, 30};
    static constexpr engine::Rect kCardMainMenuButton{130, 370, 236, 35};
    static constexpr engine::Rect kCardNextHoleButton{690, 370, 205, 34};
    static constexpr engine::Rect kCardFinishButton{445, 370, 135, 35};

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    // "mainmenu": back to the mode's main menu, the score reset for a new round.
    void ReturnToMainMenu();
    // "nexthole": on to the next hole.
    void NextHole();

    static void describe(engine::ClassBuilder<game>& c);

private:
    void drawMainMenu();
    void drawFinalTotal();
    void drawHoleDisplay();
    void drawScorecard();
    // The canvas at a uniform scale, placed at `anchor` (0 left or top, 1 right
    // or bottom); for a corner panel, scaled by the screen's short side.
    void useCanvas(engine::Vec2 anchor, bool corner = false);
    void number(engine::Rect r, int value, const char* style);
    bool pictureButton(engine::Rect r, const char* style);
    void sizeTheCard();
    int parOf(int hole) const;
    static void lockPointer(bool locked);
};
