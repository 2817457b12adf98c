// The menu host and the in-play display: screens come and go by the hole
// manager's messages; the display follows the shots and reloads the level.
#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "hole/GolfGameManager.h"
#include "screens/MenuCleared.h"
#include "screens/MenuGameOver.h"
#include "screens/MenuIngame.h"
#include "services/KeeperFixture.h"

using namespace engine;

namespace {

// Drives the menu host on the "Hole" object by messages and watches the in-play display through
// the component list and the GUI's draw list. One hole is loaded bare, so that the test itself
// adds and removes screens; the other brings up its display by itself and is used to follow the
// shot count. Shots are made by calling the manager's HitBall() directly, which changes the count
// without any aiming or touches.
class MenuIngameTest : public testsupport::KeeperFixture {
protected:
    MenuIngameTest() {
        useBuild({"Startup", "MainMenu", "Screens Played Hole", "Screens Hole 1"});
        screen(800, 480);
    }
    GameObject& hole() { return *e.objects.find("Hole"); }
    int displays() { return int(hole().getComponents<MenuIngame>().size()); }
};

TEST_F(MenuIngameTest, TheHostAddsAndRemovesScreensByMessage) {
    load("Screens Hole 1");
    sendMessage(hole(), "RemoveMenuIngame");
    EXPECT_EQ(displays(), 0) << "nothing to remove: nothing happens";
    sendMessage(hole(), "AddMenuIngame");
    sendMessage(hole(), "AddMenuIngame");
    EXPECT_EQ(displays(), 2) << "each message acts alone";
    frames(1);
    // Two displays with four outline labels and a fill each make 10.
    EXPECT_EQ(drawn("Shots left: 0", GuiDrawKind::Label).size(), 10u) << "both draw, until the first count: 0";
    sendMessage(hole(), "RemoveMenuIngame");
    // One message takes away one display, not all of them.
    EXPECT_EQ(displays(), 1);
    sendMessage(hole(), "AddMenuCleared");
    sendMessage(hole(), "AddMenuGameOver");
    // The end screens don't replace each other: both are present after their two messages.
    EXPECT_NE(hole().getComponent<MenuCleared>(), nullptr);
    EXPECT_NE(hole().getComponent<MenuGameOver>(), nullptr);
}

TEST_F(MenuIngameTest, TheDisplayFollowsTheShotsAt800By480) {
    load("Screens Played Hole");
    frames(1);
    EXPECT_EQ(displays(), 1);
    // The fill is drawn after its outline, so the last label with this text is the one to measure.
    const GuiDrawCommand fill = drawn("Shots left: 5", GuiDrawKind::Label).back();
    EXPECT_EQ(fill.rect, (Rect{320, 0, 176, 48}));
    EXPECT_EQ(fill.color, Color::white());
    EXPECT_EQ(fill.fontSize, 29);   // 0.037 x 800 = 29.6
    const Rect reload = pictureButton("Reload");
    EXPECT_FLOAT_EQ(reload.x, 664.8f);
    EXPECT_FLOAT_EQ(reload.y, 10);
    EXPECT_FLOAT_EQ(reload.width, 57.6f);
    EXPECT_FLOAT_EQ(reload.height, 57.6f);
    for (const auto& c : e.lastGui())
        if (c.kind == GuiDrawKind::Button && c.rect == reload) {
            EXPECT_EQ(c.text, "") << "a picture with an empty-caption button";
        }

    hole().getComponent<GolfGameManager>()->HitBall();
    frames(1);
    // The old text must be gone as well, since a second display left behind would still draw it.
    EXPECT_EQ(drawn("Shots left: 5", GuiDrawKind::Label).size(), 0u);
    EXPECT_EQ(drawn("Shots left: 4", GuiDrawKind::Label).size(), 5u) << "four outline labels and the fill";
}

TEST_F(MenuIngameTest, ReloadRestartsTheHoleAfterTheShortWait) {
    load("Screens Played Hole");
    frames(1);
    // A shot is spent before the reload. Otherwise a count of 5 afterwards would prove nothing.
    hole().getComponent<GolfGameManager>()->HitBall();
    frames(1);
    tap(pictureButton("Reload"));
    EXPECT_TRUE(keeper().loading);
    EXPECT_EQ(displays(), 1) << "the display doesn't remove itself";
    // The same wait as for the end screens' buttons: 18 frames, or 0.3 s at 60 a second.
    EXPECT_EQ(framesUntilSceneChange(30), 18);
    EXPECT_EQ(e.scenes.activeName(), "Screens Played Hole");
    frames(1);
    EXPECT_EQ(drawn("Shots left: 5", GuiDrawKind::Label).size(), 5u) << "the count starts again from the limit";
    EXPECT_FALSE(loadingScreenShown());
}

}  // namespace
