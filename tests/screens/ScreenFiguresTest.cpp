// Where the screens put their controls and pictures: the grid's own figures
// at the three shapes it was drawn for (5:3, 16:9 and 9:16), which stay as
// they are, and the fitted figures of a 20:9 phone, where the grid has too
// little height: the logo beside the column of buttons, smaller tiles in the
// middle of their cells, the help's pictures above "Start", and credits
// buttons that keep clear of each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Lookups.h"
#include "engine/ImageElement.h"
#include "screens/GameScreensFixture.h"
#include "screens/MenuMain.h"

using namespace engine;

namespace {

struct Placed {
    const char* what;    // a button's caption, or a picture's name
    bool picture;
    Rect at;
};

struct ScreenCase {
    int width, height;
    std::vector<Placed> placed;
};

class ScreenFiguresTest : public screenstest::GameScreensFixture {
protected:
    void expectPlaced(const ScreenCase& c) {
        for (const Placed& p : c.placed) {
            const Rect r = p.picture ? picture(p.what) : only(p.what, GuiDrawKind::Button).rect;
            EXPECT_FLOAT_EQ(r.x, p.at.x) << p.what;
            EXPECT_FLOAT_EQ(r.y, p.at.y) << p.what;
            EXPECT_FLOAT_EQ(r.width, p.at.width) << p.what;
            EXPECT_FLOAT_EQ(r.height, p.at.height) << p.what;
        }
    }
};

constexpr bool kPicture = true, kButton = false;

TEST_F(ScreenFiguresTest, MainMenu) {
    const ScreenCase cases[] = {
        {1280, 720, {{"Logo", kPicture, {276, 10, 896, 256}}, {"Play", kButton, {984, 249.2f, 256, 92.16f}},
                     {"Store", kButton, {994, 341.36f, 256, 92.16f}}, {"Quit", kButton, {1014, 525.68f, 256, 92.16f}}}},
        {720, 1280, {{"Logo", kPicture, {164, 10, 504, 144}}, {"Play", kButton, {536, 1010.8f, 144, 51.84f}},
                     {"Store", kButton, {546, 1062.64f, 144, 51.84f}}, {"Quit", kButton, {566, 1166.32f, 144, 51.84f}}}},
        // As wide as fits beside the column, 20 px short of "Play", in its 7:2.
        {2400, 1080, {{"Logo", kPicture, {500, 10, 1360, 1360 / 3.5f}}, {"Play", kButton, {1880, 206, 480, 172.8f}}}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen(c.width, c.height);
        open("MainMenu");
        expectPlaced(c);
    }
}

TEST_F(ScreenFiguresTest, CreditsPanel) {
    const ScreenCase cases[] = {
        {800, 480, {{MenuMain::kMusicCredit, kButton, {180, 120, 440, 115.2f}}, {"Back", kButton, {320, 384, 160, 57.6f}}}},
        {720, 1280, {{MenuMain::kMusicCredit, kButton, {162, 320, 396, 103.68f}}, {"Back", kButton, {288, 1024, 144, 51.84f}}}},
        // Two button heights would reach 4.3 px into the licence button: it stops a twentieth of a row short.
        {1280, 720, {{MenuMain::kMusicCredit, kButton, {288, 180, 704, 176.4f}}, {"Back", kButton, {512, 576, 256, 92.16f}}}},
        {2400, 1080, {{MenuMain::kMusicCredit, kButton, {540, 270, 1320, 264.6f}}, {"Back", kButton, {960, 864, 480, 172.8f}}}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen(c.width, c.height);
        open("MainMenu");
        tapButton("Credits");
        expectPlaced(c);
    }
}

TEST_F(ScreenFiguresTest, LevelTiles) {
    struct Case { int width, height; Rect first, last; int titleSize, numberSize; };
    const Case cases[] = {
        {800, 480, {228, 48, 80, 80}, {492, 336, 80, 80}, 36, 36},
        {720, 1280, {205, 128, 72, 72}, {442, 896, 72, 72}, 32, 32},
        // Rows 216 apart: tiles of nine tenths of that, in the middle of their 240 px cells;
        // the title held to the top band.
        {2400, 1080, {706.8f, 130.8f, 194.4f, 194.4f}, {1498.8f, 778.8f, 194.4f, 194.4f}, 86, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen(c.width, c.height);
        open("MainMenu");
        tapButton("Play");
        for (auto [number, at] : {std::pair{"1", c.first}, {"16", c.last}}) {
            const GuiDrawCommand tile = only(number, GuiDrawKind::Button);
            EXPECT_FLOAT_EQ(tile.rect.x, at.x) << number;
            EXPECT_FLOAT_EQ(tile.rect.y, at.y) << number;
            EXPECT_FLOAT_EQ(tile.rect.width, at.width) << number;
            EXPECT_FLOAT_EQ(tile.rect.height, at.height) << number;
            EXPECT_EQ(tile.fontSize, c.numberSize) << number;
        }
        EXPECT_EQ(drawn("Levels 1 - 16", GuiDrawKind::Label).back().fontSize, c.titleSize);
    }
}

TEST_F(ScreenFiguresTest, ControlsHelp) {
    const ScreenCase cases[] = {
        {800, 480, {{"ControlsLeft", kPicture, {80, 144, 320, 320}}, {"ControlsRight", kPicture, {400, 144, 320, 320}},
                    {"Start", kButton, {320, 384, 160, 57.6f}}}},
        {720, 1280, {{"ControlsLeft", kPicture, {72, 384, 288, 288}}, {"ControlsRight", kPicture, {360, 384, 288, 288}},
                     {"Start", kButton, {288, 1024, 144, 51.84f}}}},
        // Squares as large as fit from the third grid row to 10 px above "Start", each in the middle of its own.
        {2400, 1080, {{"ControlsLeft", kPicture, {455, 324, 530, 530}}, {"ControlsRight", kPicture, {1415, 324, 530, 530}},
                      {"Start", kButton, {960, 864, 480, 172.8f}}}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen(c.width, c.height);
        open("Level 1");
        expectPlaced(c);
    }
}

// While the help holds the game, the touch controls under its pictures take
// no finger and aren't drawn: a tap on the right picture starts no charge.
TEST_F(ScreenFiguresTest, TheTouchControlsWaitUnderTheHelpUntilStart) {
    screen(1280, 720);
    open("Level 1");
    GameObject* shoot = engine::find("Shoot");
    ASSERT_TRUE(shoot);
    EXPECT_TRUE(imageElementsToDraw().empty());
    tap(shoot->getComponent<ImageElement>()->guiRect());
    frames(2);
    for (const auto& c : e.lastGui()) EXPECT_FALSE(c.picture && c.picture->name.rfind("PowerBar", 0) == 0) << "a charge started under the help";
    tapButton("Start");
    frames(1);
    EXPECT_EQ(imageElementsToDraw().size(), 2u) << "the stick and the shot button";
    frames(60);
    tap(shoot->getComponent<ImageElement>()->guiRect());
    frames(2);
    bool charging = false;
    for (const auto& c : e.lastGui()) charging |= c.picture && c.picture->name.rfind("PowerBar", 0) == 0;
    EXPECT_TRUE(charging) << "after Start the shot button charges";
}

}  // namespace
