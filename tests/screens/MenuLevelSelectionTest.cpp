// Level selection at 1280 x 720: the two pages with their titles and tiles,
// the arrows that wrap round both ways, the level each tile loads behind the
// loading screen, and the first page on every opening.
#include <gtest/gtest.h>

#include "screens/MenuLevelSelection.h"
#include "screens/MenuMain.h"
#include "screens/MenuSelection.h"
#include "screens/MenuMainSceneFixture.h"

using namespace engine;
using namespace menutest;

namespace {

// Opens level selection from the main menu as a player would and reads its pages back from the
// GUI's draw list. The helpers sort the draws by what they show: a button whose caption starts
// with a digit is a tile, and the white label starting with "Levels " is the title. expectPage()
// joins the two and is used after each turn of the page. The later tests leave the screen through
// a tile, the store or the main menu, and check which of these load a scene.
class MenuLevelSelectionTest : public MenuMainSceneFixture {
protected:
    MenuLevelSelectionTest() { screen(1280, 720); }
    // The arrows mirror each other: 128 from the left edge, and 1024 + 128 = 1152, which is 128
    // from the right.
    static constexpr Rect kPrevious{128, 252, 128, 128};
    static constexpr Rect kNext{1024, 252, 128, 128};

    void openLevelSelection() {
        openMenuScene();
        tapAndSettle(only("Play", GuiDrawKind::Button).rect);
        ASSERT_NE(screenOnMenu<MenuLevelSelection>(), nullptr);
    }
    // The numbered tiles of the page shown, in drawing order.
    std::vector<GuiDrawCommand> tiles() const {
        std::vector<GuiDrawCommand> out;
        // The digit test drops "Store", "Main Menu" and the arrows, which have no caption. The
        // cast is needed because isdigit is undefined for negative char values.
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Button && !c.text.empty() && std::isdigit(static_cast<unsigned char>(c.text[0]))) out.push_back(c);
        return out;
    }
    std::string title() const {
        // The outline labels carry the same text, so the colour is what picks out the fill.
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Label && c.text.rfind("Levels ", 0) == 0 && c.color == Color::white()) return c.text;
        return "";
    }
    void expectPage(const std::string& expectedTitle, int first, int count) {
        EXPECT_EQ(title(), expectedTitle);
        const auto shown = tiles();
        // The count is settled before the tiles are indexed. They must then number upwards from
        // the first without a gap, in drawing order.
        ASSERT_EQ(int(shown.size()), count);
        for (int i = 0; i < count; ++i) EXPECT_EQ(shown[std::size_t(i)].text, std::to_string(first + i));
    }
};

TEST_F(MenuLevelSelectionTest, TheFirstPageHoldsSixteenTilesOnTheGrid) {
    openLevelSelection();
    expectPage("Levels 1 - 16", 1, 16);
    const GuiDrawCommand heading = caption("Levels 1 - 16");
    expectRect(heading.rect, {384, 3.6f, 512, 54});
    EXPECT_EQ(heading.fontSize, 57);   // trunc(0.045 x 1280)

    // Columns are 140 apart and rows 144, which leaves gaps of 12 and 16 between tiles of 128.
    const float columns[] = {364, 504, 644, 784};
    const float rows[] = {72, 216, 360, 504};
    const auto shown = tiles();
    for (int i = 0; i < 16; ++i) {
        const Rect r = shown[std::size_t(i)].rect;
        // Tiles fill row by row: i = 6, the tile "7", has column 6 % 4 = 2 and row 6 / 4 = 1, so
        // it stands at 644, 216.
        expectRect(r, {columns[i % 4], rows[i / 4], 128, 128}, shown[std::size_t(i)].text);
        EXPECT_TRUE(pictureAt(r, "Level")) << "tile face " << i + 1;
        EXPECT_EQ(drawn(shown[std::size_t(i)].text, GuiDrawKind::Label).size(), 4u) << "tile outline " << i + 1;
        EXPECT_EQ(shown[std::size_t(i)].fontSize, 57);
    }
}

TEST_F(MenuLevelSelectionTest, ArrowsStoreAndMainMenuStandWhereTheGridPutsThem) {
    openLevelSelection();
    struct Case { const char* picture; Rect at; };
    for (const Case& c : {Case{"LeftButton", kPrevious}, Case{"RightButton", kNext}}) {
        bool found = false;
        // Place and picture are matched together, so two arrows with their faces swapped would not
        // pass.
        for (const auto& b : buttons()) found |= b.rect == c.at && b.picture && b.picture->name == c.picture;
        EXPECT_TRUE(found) << c.picture;
    }
    expectRect(framedButton("Store"), {1014, 525.68f, 256, 92.16f}, "Store");
    expectRect(framedButton("Main Menu"), {10, 525.68f, 256, 92.16f}, "Main Menu");
    // The tiles use 57. The base size is 0.037 x 1280 = 47.36, cut to 47.
    EXPECT_EQ(only("Store", GuiDrawKind::Button).fontSize, 47) << "fonts back to the base size after the tiles";
}

TEST_F(MenuLevelSelectionTest, PagesTurnAndWrapRoundBothWays) {
    openLevelSelection();
    struct Step { Rect arrow; const char* title; int first, count; };
    // With two pages both arrows lead to the other page, so each is pressed twice to cover the
    // turn and the wrap. The 25 levels split into 16 and 9.
    const Step steps[] = {
        {kNext, "Levels 17 - 25", 17, 9},
        {kNext, "Levels 1 - 16", 1, 16},
        {kPrevious, "Levels 17 - 25", 17, 9},
        {kPrevious, "Levels 1 - 16", 1, 16},
    };
    for (const Step& s : steps) {
        tapAndSettle(s.arrow);
        expectPage(s.title, s.first, s.count);
    }
    // The steps end on the first page, so one more press of this arrow wraps to the second. Its
    // ninth tile opens the third row.
    tapAndSettle(kPrevious);
    // The second page's rows hold 4, 4 and 1.
    expectRect(tiles().back().rect, {364, 360, 128, 128}, "tile 25");
}

TEST_F(MenuLevelSelectionTest, ATileLoadsItsLevelOneSecondLaterUnderTheLoadingScreen) {
    struct Case { int page; const char* tile; const char* level; };
    for (const Case& c : {Case{0, "3", "Level 3"}, Case{1, "20", "Level 20"}}) {
        SCOPED_TRACE(c.level);
        // The second case starts from the level the first one loaded, so the menu scene is opened
        // anew for each.
        openLevelSelection();
        for (int i = 0; i < c.page; ++i) tapAndSettle(kNext);
        tap(only(c.tile, GuiDrawKind::Button).rect);
        const double clicked = e.time.time;
        frames(1);
        EXPECT_TRUE(loadingScreenShown());
        EXPECT_NE(screenOnMenu<MenuLevelSelection>(), nullptr) << "the screen stays under the loading screen";
        ASSERT_GT(framesUntilSceneChange(120), 0);
        EXPECT_EQ(e.scenes.activeName(), c.level);
        // Measured on the game clock, with one and a half frames of leeway since the change can
        // only fall on a whole frame.
        EXPECT_NEAR(e.time.time - clicked, 1.0, 1.5 / 60);
    }
}

TEST_F(MenuLevelSelectionTest, ReopeningAfterTheStoreShowsTheFirstPage) {
    openLevelSelection();
    // Turning to the second page first is what gives the test its meaning: a page number that
    // outlived the screen would show up at the end.
    tapAndSettle(kNext);
    tapAndSettle(framedButton("Store"));
    ASSERT_NE(screenOnMenu<MenuSelection>(), nullptr);
    tapAndSettle(framedButton("Play"));
    ASSERT_NE(screenOnMenu<MenuLevelSelection>(), nullptr);
    expectPage("Levels 1 - 16", 1, 16);
}

TEST_F(MenuLevelSelectionTest, MainMenuChangesTheScreenWithoutReloadingTheScene) {
    openLevelSelection();
    const long loadsBefore = loadedLines();
    // A reload would build a new "Stand", so the same pointer afterwards is a second sign, next to
    // the count of loads, that the scene stayed.
    GameObject* stand = e.objects.find("Stand");
    tapAndSettle(framedButton("Main Menu"));
    // 30 frames outlast the 18-frame wait that other buttons have before their load, so a delayed
    // load of that kind would still be counted.
    frames(30);
    EXPECT_NE(screenOnMenu<MenuMain>(), nullptr);
    EXPECT_EQ(screenOnMenu<MenuLevelSelection>(), nullptr);
    EXPECT_EQ(loadedLines(), loadsBefore);
    EXPECT_EQ(e.objects.find("Stand"), stand);
    EXPECT_FALSE(keeper().loading);
}

}  // namespace
