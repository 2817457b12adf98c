// The level-cleared and game-over screens at 1280 x 720: their titles,
// credits, the column of buttons on the right and where each button leads.
#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "screens/MenuCleared.h"
#include "screens/MenuGameOver.h"
#include "services/KeeperFixture.h"

using namespace engine;

namespace {

// Ends a hole by sending its "Hole" object the message that adds an end screen, then reads what
// the GUI drew and taps its buttons. endHoleWith() runs a frame after the message, so the draw
// list already holds the new screen when the expect helpers search it. Those helpers rely on draw
// order: outlined text is four outline labels followed by its fill. Taps are followed through to
// the scene change, or to the keeper's flags in the case of the store.
class EndOfLevelScreensTest : public testsupport::KeeperFixture {
protected:
    EndOfLevelScreensTest() { screen(1280, 720); }
    GameObject& hole() { return *e.objects.find("Hole"); }
    void endHoleWith(const char* message) {
        sendMessage(hole(), message);
        frames(1);
    }
    // The framed button with this caption: picture, outline and button over one rectangle.
    Rect framedButton(const std::string& caption) {
        const Rect r = only(caption, GuiDrawKind::Button).rect;
        EXPECT_EQ(drawn(caption, GuiDrawKind::Label).size(), 4u) << caption << ": the outline";
        bool picture = false;
        // The picture carries no caption to search for, so it is matched by having exactly the
        // button's rectangle.
        for (const auto& c : e.lastGui()) picture |= c.kind == GuiDrawKind::Texture && c.rect == r && c.picture && c.picture->name == "Button";
        EXPECT_TRUE(picture) << caption << ": the button picture";
        return r;
    }
    void expectAt(Rect r, float x, float y) {
        EXPECT_FLOAT_EQ(r.x, x);
        EXPECT_FLOAT_EQ(r.y, y);
        EXPECT_FLOAT_EQ(r.width, 256);
        EXPECT_FLOAT_EQ(r.height, 92.16f);
    }
    // The title: four outline labels in black, then the yellow fill, all at r, in this size.
    void expectYellowTitle(const std::string& title, Rect r, int size) {
        const auto labels = drawn(title, GuiDrawKind::Label);
        // The size must be right before the labels are indexed: 0 to 3 are the outline and 4 is
        // the fill, drawn last and so on top.
        ASSERT_EQ(labels.size(), 5u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(labels[i].color, Color::black());
        EXPECT_FLOAT_EQ(labels[4].rect.x, r.x);
        EXPECT_FLOAT_EQ(labels[4].rect.y, r.y);
        EXPECT_FLOAT_EQ(labels[4].rect.width, r.width);
        EXPECT_FLOAT_EQ(labels[4].rect.height, r.height);
        EXPECT_EQ(labels[4].color, Color::yellow());
        for (const auto& l : labels) EXPECT_EQ(l.fontSize, size);
    }
    void expectSkinAtRest() {
        // The skin is shared by everything drawn, so a screen that changes its colour or font size
        // for a title has to put both back, or later text would inherit them. The size at rest is
        // 0.037 x 1280 = 47.36, cut to 47.
        EXPECT_EQ(e.gui.skin().label.normal.textColor, Color::black());
        EXPECT_EQ(e.gui.skin().label.fontSize, 47);
        EXPECT_EQ(e.gui.skin().button.fontSize, 47);
    }
};

TEST_F(EndOfLevelScreensTest, ClearingAMiddleLevelShowsItsCreditsNumberAndTheNextLevel) {
    // Level 3 at build index 4, in a build of 27 scenes.
    std::vector<std::string> build{"Startup", "MainMenu", "Screens Hole 1", "Screens Hole 2", "Screens Hole 3", "Screens Hole 4"};
    while (build.size() < 27) build.push_back("Unbuilt " + std::to_string(build.size()));
    // The padding runs from "Unbuilt 6" to "Unbuilt 26". These scenes are only names in the list,
    // there to keep index 4 from being the last one, which would bring up the other title.
    useBuild(build);
    load("Screens Hole 3");
    endHoleWith("AddMenuCleared");

    const auto credits = drawn("+300 Credits", GuiDrawKind::Label);
    ASSERT_EQ(credits.size(), 5u);
    EXPECT_FLOAT_EQ(credits[4].rect.x, 512);
    EXPECT_FLOAT_EQ(credits[4].rect.y, 180);
    EXPECT_FLOAT_EQ(credits[4].rect.width, 307.2f);
    EXPECT_FLOAT_EQ(credits[4].rect.height, 92.16f);
    EXPECT_EQ(credits[4].fontSize, 47);
    EXPECT_EQ(credits[4].color, Color::white());
    // The title is centred: 192 + 896 / 2 = 640, half the screen's width.
    expectYellowTitle("Cleared Level 3", {192, 72, 896, 108}, 64);
    // The right-hand column keeps a margin of 10: 1280 - 256 - 10 = 1014.
    expectAt(framedButton("Store"), 1014, 527.04f);
    const Rect next = framedButton("Next Level");
    expectAt(next, 1014, 325.44f);
    expectAt(framedButton("Main Menu"), 10, 10);
    expectSkinAtRest();

    tap(next);
    // The screen goes at once with the tap, while the scene change is still to come.
    EXPECT_EQ(hole().getComponent<MenuCleared>(), nullptr);
    // 18 frames are 0.3 s at 60 frames a second. The 30 is only the limit for waiting.
    EXPECT_EQ(framesUntilSceneChange(30), 18);
    EXPECT_EQ(e.scenes.activeIndex(), 5);
}

TEST_F(EndOfLevelScreensTest, ClearingTheLastSceneOfTheBuildShowsAllLevelsCleared) {
    load("Screens Hole 4");   // build index 5 of 6
    endHoleWith("AddMenuCleared");
    EXPECT_EQ(drawn("+400 Credits", GuiDrawKind::Label).size(), 5u);
    expectYellowTitle("Cleared All Levels", {192, 72, 896, 108}, 64);
    // With no next level, "Store" moves up into the place of "Next Level" at 325.44, and "Main
    // Menu" drops to the bottom left: 720 - 92.16 - 10 = 617.84.
    EXPECT_TRUE(drawn("Next Level", GuiDrawKind::Button).empty());
    expectAt(framedButton("Store"), 1014, 325.44f);
    expectAt(framedButton("Main Menu"), 10, 617.84f);
    expectSkinAtRest();
}

TEST_F(EndOfLevelScreensTest, TheGameOverScreenOffersRetryStoreAndMainMenu) {
    load("Screens Hole 2");
    endHoleWith("AddMenuGameOver");
    expectYellowTitle("Game Over!", {256, 72, 768, 108}, 89);
    expectAt(framedButton("Store"), 1014, 527.04f);
    const Rect retry = framedButton("Retry");
    expectAt(retry, 1014, 325.44f);
    expectAt(framedButton("Main Menu"), 10, 10);
    expectSkinAtRest();

    tap(retry);
    EXPECT_EQ(hole().getComponent<MenuGameOver>(), nullptr);
    EXPECT_EQ(framesUntilSceneChange(30), 18);
    // Retry loads the scene that was already active, so the frame count above is what shows that a
    // load took place.
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 2");
}

TEST_F(EndOfLevelScreensTest, StoreAsksForTheSkinChooserAndKeepsTheScreenUntilTheLoad) {
    for (const char* message : {"AddMenuCleared", "AddMenuGameOver"}) {
        SCOPED_TRACE(message);
        load("Screens Hole 2");
        endHoleWith(message);
        tap(framedButton("Store"));
        // The reference is used again after the scene change, which relies on the keeper living on
        // through loads.
        Utility& k = keeper();
        EXPECT_TRUE(k.loadStore);
        EXPECT_TRUE(k.loading);
        frames(1);
        EXPECT_TRUE(loadingScreenShown());
        EXPECT_EQ(drawn("Store", GuiDrawKind::Button).size(), 1u) << "the screen stays, under the loading screen";
        EXPECT_FALSE(drawn("Store", GuiDrawKind::Button).front().enabled);
        framesUntilSceneChange(30);
        EXPECT_EQ(e.scenes.activeName(), "MainMenu");
        EXPECT_TRUE(k.loadStore) << "until the main menu reads it";
        // Cleared by hand since nothing has read it here. Left set, it would let the second
        // message's check pass without its tap doing anything.
        k.loadStore = false;
    }
}

}  // namespace
