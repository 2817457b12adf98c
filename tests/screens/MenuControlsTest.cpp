// The controls help: the game stands still until "Start", its layout at
// 1280 x 720, and no way out of a scene leaves the game stopped or the
// loading screen up.
#include <gtest/gtest.h>

#include "screens/MenuControls.h"
#include "services/KeeperFixture.h"

using namespace engine;

namespace {

// Opens a hole with the controls help showing and follows the three ways out of it: "Start", a
// reload and the back key. The help stops the game by setting the time scale to 0, so each test
// looks at that scale and at whether the next scene runs. The constructor sets the build list and
// screen size before loading, then runs one frame so that the help is in the draw list when a test
// begins.
class MenuControlsTest : public testsupport::KeeperFixture {
protected:
    MenuControlsTest() {
        useBuild({"Startup", "MainMenu", "Screens Controls Hole", "Screens Hole 1"});
        screen(1280, 720);
        load("Screens Controls Hole");
        frames(1);
    }
    bool helpShown() const {
        const GameObject* o = e.objects.find("Controls Help");
        return o && o->getComponent<MenuControls>();
    }
    Rect pictureRect(const char* name) const {
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Texture && c.picture && c.picture->name == name) return c.rect;
        ADD_FAILURE() << name << " not drawn";
        return {};
    }
};

TEST_F(MenuControlsTest, TheHelpHoldsTheGameStillUntilStart) {
    EXPECT_FLOAT_EQ(e.time.timeScale, 0);
    const double clock = e.time.time;
    frames(30);
    // An exact comparison of doubles works here because a time scale of 0 adds nothing at all to
    // the clock.
    EXPECT_EQ(e.time.time, clock) << "no game time passes";
    tap(only("Start", GuiDrawKind::Button).rect);
    // The scale is back right after the tap, but the help's removal is only checked a frame later.
    EXPECT_FLOAT_EQ(e.time.timeScale, 1);
    frames(1);
    EXPECT_FALSE(helpShown());
    EXPECT_GT(e.time.time, clock);
}

TEST_F(MenuControlsTest, TheLayoutAt1280By720) {
    const auto plate = drawn("Controls:", GuiDrawKind::Label);
    // Four outline labels and the fill, which is number 4 and the one whose rectangle and colour
    // count.
    ASSERT_EQ(plate.size(), 5u);
    EXPECT_FLOAT_EQ(plate[4].rect.x, 512);
    EXPECT_FLOAT_EQ(plate[4].rect.y, 79.2f);
    EXPECT_FLOAT_EQ(plate[4].rect.width, 256);
    EXPECT_FLOAT_EQ(plate[4].rect.height, 72);
    // The plate's caption reads like the buttons' captions on the same picture.
    EXPECT_EQ(plate[4].color, e.gui.skin().button.normal.textColor);
    EXPECT_NE(plate[4].color, Color::white());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plate[i].color, Color::black());
    // The two pictures meet in the middle: 128 + 512 = 640, and 640 + 512 = 1152 leaves the same
    // 128 on the right.
    EXPECT_EQ(pictureRect("ControlsLeft"), (Rect{128, 216, 512, 512}));
    EXPECT_EQ(pictureRect("ControlsRight"), (Rect{640, 216, 512, 512}));
    // The button lies over both pictures: they reach down to 216 + 512 = 728, while it starts at
    // 576 and spans the seam at 640. That is why the drawing order is checked below.
    const GuiDrawCommand start = only("Start", GuiDrawKind::Button);
    EXPECT_FLOAT_EQ(start.rect.x, 512);
    EXPECT_FLOAT_EQ(start.rect.y, 576);
    EXPECT_FLOAT_EQ(start.rect.width, 256);
    EXPECT_FLOAT_EQ(start.rect.height, 92.16f);
    // Drawn after the pictures, so it stays on top of them.
    std::size_t startAt = 0, rightAt = 0;
    for (std::size_t i = 0; i < e.lastGui().size(); ++i) {
        const auto& c = e.lastGui()[i];
        if (c.kind == GuiDrawKind::Button && c.text == "Start") startAt = i;
        if (c.kind == GuiDrawKind::Texture && c.picture && c.picture->name == "ControlsRight") rightAt = i;
    }
    // Both positions start at 0, so the check also fails if neither was drawn.
    EXPECT_GT(startAt, rightAt);
    // The plate borrows the button's text colour for a label, so the label colour has to be
    // restored afterwards.
    EXPECT_EQ(e.gui.skin().label.normal.textColor, Color::black());
}

TEST_F(MenuControlsTest, AReloadWhileTheHelpShowsStillLoadsAndTheHelpStartsAgain) {
    tap(pictureButton("Reload"));
    EXPECT_TRUE(keeper().loading);
    EXPECT_EQ(framesUntilSceneChange(30), 18) << "the wait counts real time while the game is stopped";
    EXPECT_FALSE(keeper().loading);
    frames(1);
    EXPECT_FALSE(loadingScreenShown());
    EXPECT_TRUE(helpShown());
    EXPECT_FLOAT_EQ(e.time.timeScale, 0) << "the reloaded level opens with its help again";
    tap(only("Start", GuiDrawKind::Button).rect);
    EXPECT_FLOAT_EQ(e.time.timeScale, 1) << "its buttons react: the GUI is on again";
}

TEST_F(MenuControlsTest, LeavingTheSceneWhileTheHelpShowsDoesNotStopTheNextOne) {
    // The key press is fed in by hand for a single frame, and that one frame must already bring
    // the main menu.
    e.input.beginFrame();
    e.input.setKey(Key::Escape, true);
    e.input.endFrame(float(e.app.screenHeight));
    e.runFrame(1.0f / 60);
    // The back key works only once the keeper exists; the screens made it.
    EXPECT_EQ(e.scenes.activeName(), "MainMenu");
    EXPECT_FLOAT_EQ(e.time.timeScale, 1);
    // A further load shows that time runs on normally after the help was left without "Start".
    keeper().LoadLevelString("Screens Hole 1");
    EXPECT_EQ(framesUntilSceneChange(30), 18);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 1");
}

}  // namespace
