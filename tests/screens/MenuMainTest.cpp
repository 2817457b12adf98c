// The main menu: its layout on an 800 x 480 screen, where each button leads,
// the hand-over to the store after an end-of-level "Store", the camera's menu
// view, and our credits panel with its two links.
#include <gtest/gtest.h>

#include "screens/MenuLevelSelection.h"
#include "screens/MenuMain.h"
#include "screens/MenuSelection.h"
#include "screens/MenuMainSceneFixture.h"

using namespace engine;
using namespace menutest;

namespace {

// Drives the main menu of the small test scene by taps and the back key, on an 800 x 480 screen.
// Each test opens the scene, reads rectangles from the last GUI pass, taps them and lets one frame
// pass so that the next screen has started and drawn. Screens replace one another as components on
// the "Menu" object, so a missing MenuMain shows that the menu was left while the scene stayed.
// The keeper's loadStore flag, set before the scene opens, sends the start straight on to the
// store.
class MenuMainTest : public MenuMainSceneFixture {
protected:
    MenuMainTest() { screen(800, 480); }
};

TEST_F(MenuMainTest, DrawsTheLogoAndTheColumnOfButtonsWhereTheGridPutsThem) {
    openMenuScene();
    const auto logo = pictures("Logo");
    ASSERT_EQ(logo.size(), 1u);
    expectRect(logo[0].rect, {180, 10, 560, 160}, "logo");

    struct Case { const char* caption; Rect at; };
    // A button is 0.2 x 800 = 160 wide and 0.36 x 160 = 57.6 high. Store starts where Play ends
    // (182 + 57.6 = 239.6), one button height stays free, and Quit follows at 354.8. Credits ends
    // at 412.4 + 57.6 = 470, ten pixels above the lower edge.
    const Case cases[] = {
        {"Play", {600, 182, 160, 57.6f}},
        {"Store", {610, 239.6f, 160, 57.6f}},
        {"Quit", {630, 354.8f, 160, 57.6f}},
        {"Credits", {10, 412.4f, 160, 57.6f}},   // our way into the credits, in the free lower-left corner
    };
    for (const Case& c : cases) expectRect(framedButton(c.caption), c.at, c.caption);
    for (const auto& b : buttons()) EXPECT_EQ(b.fontSize, 29) << b.text;   // trunc(0.037 x 800)
    EXPECT_EQ(e.gui.skin().label.normal.textColor, Color::black());
}

TEST_F(MenuMainTest, EachButtonOpensItsScreenOnTheSameObject) {
    struct Case { const char* caption; const char* next; };
    const Case cases[] = {{"Play", "MenuLevelSelection"}, {"Store", "MenuSelection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Opened afresh for each case, because the tap before replaced the menu that holds these
        // buttons.
        openMenuScene();
        tapAndSettle(only(c.caption, GuiDrawKind::Button).rect);
        EXPECT_EQ(screenOnMenu<MenuMain>(), nullptr);
        const ClassInfo* next = classes::find(c.next);
        ASSERT_NE(next, nullptr);
        bool found = false;
        // Compares class records, so the screen is matched by its registered name. A component
        // marked as removed may still be in the list and doesn't count.
        for (const auto& comp : menuObject().components()) found |= &comp->classInfo() == next && !comp->isRemoved();
        EXPECT_TRUE(found);
        // The switch swaps components and loads no other scene.
        EXPECT_EQ(e.scenes.activeName(), "MainMenu");
    }
}

// The back key goes one step back: to the main menu screen from the screens
// it opens, and out of the game only from the main menu screen itself.
TEST_F(MenuMainTest, TheBackKeyGoesOneStepBackAndQuitsOnlyFromTheMainMenu) {
    // One press takes two frames, key down and key up, each with its own input frame. The release
    // matters: without it the next call would find the key still held and there would be no new
    // press.
    auto pressBack = [this] {
        for (bool down : {true, false}) {
            e.input.beginFrame();
            e.input.setKey(Key::Escape, down);
            e.input.endFrame(float(e.app.screenHeight));
            e.runFrame(1.0f / 60);
        }
    };
    for (const char* opened : {"Play", "Store", "Credits"}) {
        SCOPED_TRACE(opened);
        openMenuScene();
        tapAndSettle(only(opened, GuiDrawKind::Button).rect);
        EXPECT_TRUE(drawn("Quit", GuiDrawKind::Button).empty()) << "another screen is up";
        pressBack();
        EXPECT_FALSE(e.app.quitRequested);
        ASSERT_NE(screenOnMenu<MenuMain>(), nullptr);
        // GoBack() returning false means there was nothing left to step back from, which is the
        // state in which the next back key quits.
        EXPECT_FALSE(screenOnMenu<MenuMain>()->GoBack()) << "the credits panel is closed";
        EXPECT_EQ(camera().target.get(), e.objects.find("Menu View")) << "the camera glides back";
        framedButton("Quit");
    }
    // The last round of the loop ended on the main menu screen, so this single press is the one
    // that must quit.
    pressBack();
    EXPECT_TRUE(e.app.quitRequested);
}

TEST_F(MenuMainTest, QuitEndsTheGameAndTheMenuStays) {
    openMenuScene();
    tapAndSettle(only("Quit", GuiDrawKind::Button).rect);
    EXPECT_TRUE(e.app.quitRequested);
    EXPECT_NE(screenOnMenu<MenuMain>(), nullptr);
}

TEST_F(MenuMainTest, SendsTheCameraToTheMenuView) {
    openMenuScene();
    SmoothFollow& follow = camera();
    EXPECT_EQ(follow.target.get(), e.objects.find("Menu View"));
    EXPECT_FLOAT_EQ(follow.distance, 20);
    EXPECT_FLOAT_EQ(follow.height, 3);
}

TEST_F(MenuMainTest, AStoreRequestOpensTheStoreOnceAndTheNextVisitShowsTheMenu) {
    // Must be set before the scene opens, since the menu reads the request while it starts.
    keeper().loadStore = true;
    openMenuScene();
    // The request is used up here. Left set, it would send the second visit below to the store as
    // well.
    EXPECT_FALSE(keeper().loadStore);
    EXPECT_EQ(screenOnMenu<MenuMain>(), nullptr);
    EXPECT_NE(screenOnMenu<MenuSelection>(), nullptr);
    caption("Ball Skin Store");
    EXPECT_TRUE(drawn("Quit", GuiDrawKind::Button).empty()) << "the menu must not show for a frame first";
    EXPECT_EQ(camera().target.get(), e.objects.find("Skin View"));

    openMenuScene();
    EXPECT_NE(screenOnMenu<MenuMain>(), nullptr);
    framedButton("Quit");
}

TEST_F(MenuMainTest, TheCreditsPanelNamesOurMusicAndOpensItsLinks) {
    openMenuScene();
    tapAndSettle(only("Credits", GuiDrawKind::Button).rect);
    EXPECT_TRUE(drawn("Play", GuiDrawKind::Button).empty());

    const auto musicBy = drawn("Music by:", GuiDrawKind::Label);
    // An outlined caption is five labels: four for the outline, then the white fill at index 4,
    // whose rectangle is the caption's true place.
    ASSERT_EQ(musicBy.size(), 5u);
    expectRect(musicBy[4].rect, {160, 52.8f, 480, 48});
    EXPECT_EQ(musicBy[4].color, Color::white());
    EXPECT_EQ(musicBy[4].alignment, TextAnchor::UpperCenter);

    struct Case { const char* caption; Rect at; };
    // Each link is two button heights tall (2 x 57.6 = 115.2), which gives the two-line licence
    // caption room. The first ends at 235.2, just above the second at 240.
    const Case links[] = {
        {MenuMain::kMusicCredit, {180, 120, 440, 115.2f}},
        {MenuMain::kLicenceCaption, {180, 240, 440, 115.2f}},
    };
    for (const Case& c : links) {
        const Rect r = framedButton(c.caption);
        expectRect(r, c.at, c.caption);
        EXPECT_EQ(only(c.caption, GuiDrawKind::Button).fontSize, 20);   // trunc(0.025 x 800)
    }
    EXPECT_EQ(std::string(MenuMain::kLicenceCaption), "Licensed under Creative Commons: \nBy Attribution 3.0");
    const Rect back = framedButton("Back");
    expectRect(back, {320, 384, 160, 57.6f});
    EXPECT_EQ(only("Back", GuiDrawKind::Button).fontSize, 29);
    EXPECT_EQ(e.gui.skin().label.normal.textColor, Color::black());

    // The order of the taps fixes the order of openedUrls: music first, licence second. The panel
    // has to stay open after the first tap, or the second button would not be found.
    for (const Case& c : links) tapAndSettle(only(c.caption, GuiDrawKind::Button).rect);
    ASSERT_EQ(e.app.openedUrls.size(), 2u);
    // The music's link is the credit file the game ships, a true address wherever it is installed.
    const std::string musicLink = e.app.openedUrls[0];
    ASSERT_EQ(musicLink.rfind("file:///", 0), 0u) << musicLink;
    EXPECT_NE(testsupport::readFile(musicLink.substr(7)).find("Pocket Putt Theme"), std::string::npos) << musicLink;
    EXPECT_EQ(e.app.openedUrls[1], "https://creativecommons.org/licenses/by/3.0/");
    EXPECT_NE(std::string(MenuMain::kMusicCredit).find("Pocket Putt Theme"), std::string::npos);

    tapAndSettle(back);
    framedButton("Play");
    EXPECT_TRUE(drawn("Back", GuiDrawKind::Button).empty());
}

}  // namespace
