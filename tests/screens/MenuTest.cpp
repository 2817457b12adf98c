// The menu frame: shared resources, the one music player, the grid and fonts
// of every pass, outlined captions and the four shared buttons.
#include <gtest/gtest.h>

#include "screens/ProbeScreen.h"
#include "services/KeeperFixture.h"

using namespace engine;

namespace {

// Exercises what the menu screens share, through a ProbeScreen that draws just the piece named in
// its draws string. A test loads a scene, puts the probe on its "Hole" object and runs a frame, in
// which the set-up step and the first GUI pass happen. It then reads the probe's fields, the drawn
// commands or the state left after a tap. The music player outlives scene loads, so screens in
// later scenes have to find the existing one.
class MenuTest : public testsupport::KeeperFixture {
protected:
    // The current scene must hold an active "Hole", as the lookup isn't checked. The probe goes
    // with its scene, so the returned reference is good only until the next load or until the
    // screen removes itself.
    ProbeScreen& addProbe(const std::string& draws = "") {
        auto* p = e.objects.find("Hole")->addComponent<ProbeScreen>();
        p->draws = draws;
        return *p;
    }
    bool probePresent() const { return e.objects.find("Hole")->getComponent<ProbeScreen>() != nullptr; }
};

TEST_F(MenuTest, TheSetUpStepLoadsTheSharedPicturesAndFindsTheKeeper) {
    load("Screens Hole 2");
    ProbeScreen& p = addProbe();
    EXPECT_FLOAT_EQ(p.fontSize, 0) << "until the set-up step";
    frames(1);
    EXPECT_FLOAT_EQ(p.fontSize, 0.037f);
    // Walks over pairs of a picture field and its expected name. A field that is still null
    // compares as "" and fails the check instead of crashing.
    for (auto [field, picture] : {std::pair{&p.button, "Button"}, {&p.logo, "Logo"}, {&p.googlePlayImage, "ButtonGPlay"}})
        EXPECT_EQ(*field ? (*field)->name : "", picture);
    EXPECT_FALSE(p.playStoreLink.empty());
    ASSERT_NE(p.util.get(), nullptr);
    EXPECT_EQ(p.util->gameObject().name, "Music(Clone)");
    EXPECT_TRUE(p.util->gameObject().survivesLoads());
    EXPECT_NE(p.musicP, nullptr) << "this screen had to make the player";
}

TEST_F(MenuTest, AScreenInASceneThatHasTheMusicPlayerMakesNoSecondOne) {
    load("Screens Hole 2");
    addProbe();
    frames(1);
    // The player made in the first scene is carried into this one.
    load("Screens Hole 3");
    ProbeScreen& later = addProbe();
    frames(1);
    EXPECT_EQ(countNamed("Music(Clone)"), 1);
    // musicP is filled only by the screen that makes the player; util is what a later screen
    // finds.
    EXPECT_EQ(later.musicP, nullptr);
    EXPECT_NE(later.util.get(), nullptr);
}

struct GridCase {
    int w, h;
    int relWidth, relHeight;
    float buttonWidth, buttonHeight, buttonSpacing;
    int font;
};

TEST_F(MenuTest, TheGridAndFontsFollowTheScreenOnEveryPass) {
    // Width 1280 gives 1280 / 10 = 128, 0.2 x 1280 = 256 and 0.36 x 256 = 92.16; height 720 gives
    // 0.14 x 720 = 100.8. The font is 0.037 x 1280 = 47.36, cut to 47. In portrait, 0.037 x 720 =
    // 26.64 gives 26, which shows that it is cut and not rounded.
    const GridCase cases[] = {
        {1280, 720, 128, 72, 256, 92.16f, 100.8f, 47},
        {720, 1280, 72, 128, 144, 51.84f, 179.2f, 26},   // portrait: buttons from the width, spacing from the height
    };
    load("Screens Hole 2");
    ProbeScreen& p = addProbe("OutlinedText");
    EXPECT_EQ(p.relWidth, 0) << "no pass yet";
    for (const GridCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        screen(c.w, c.h);   // a rotation: picked up by the next pass
        frames(1);
        EXPECT_EQ(p.relWidth, c.relWidth);
        EXPECT_EQ(p.relHeight, c.relHeight);
        EXPECT_FLOAT_EQ(p.buttonWidth, c.buttonWidth);
        EXPECT_FLOAT_EQ(p.buttonHeight, c.buttonHeight);
        EXPECT_FLOAT_EQ(p.buttonSpacing, c.buttonSpacing);
        EXPECT_EQ(e.gui.skin().label.fontSize, c.font);
        EXPECT_EQ(e.gui.skin().button.fontSize, c.font);
        for (const auto& d : drawn("Probe", GuiDrawKind::Label)) EXPECT_EQ(d.fontSize, c.font);
    }
}

TEST_F(MenuTest, OutlinedTextFramesTheWhiteTextInTheLabelColourAndRestoresIt) {
    load("Screens Hole 2");
    addProbe("OutlinedText");
    // The first frame completes the set-up, so the colour set next lands on the skin that the
    // probe draws with.
    frames(1);
    const Color red{1, 0, 0, 1};
    e.gui.skin().label.normal.textColor = red;   // the probe's skin is the shared "TP" skin
    frames(1);
    const auto labels = drawn("Probe", GuiDrawKind::Label);
    ASSERT_EQ(labels.size(), 5u);
    const Rect r = ProbeScreen::kAt;
    // In drawing order: one pixel left, right, up and down. The white text comes last, or the
    // outline would cover it.
    const Rect outline[] = {{r.x - 1, r.y, r.width, r.height}, {r.x + 1, r.y, r.width, r.height},
                            {r.x, r.y - 1, r.width, r.height}, {r.x, r.y + 1, r.width, r.height}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(labels[i].rect, outline[i]);
        EXPECT_EQ(labels[i].color, red);
    }
    EXPECT_EQ(labels[4].rect, r);
    EXPECT_EQ(labels[4].color, Color::white());
    // The white of the fill must not stay in the skin, or the next caption would get a white
    // outline.
    EXPECT_EQ(e.gui.skin().label.normal.textColor, red);
}

TEST_F(MenuTest, QuitQuitsAndLeavesTheScreen) {
    load("Screens Hole 2");
    addProbe("Quit");
    frames(1);
    tap(ProbeScreen::kAt);
    EXPECT_TRUE(e.app.quitRequested);
    // One more frame, so that a removal would have taken effect before the check.
    frames(1);
    EXPECT_TRUE(probePresent());
}

struct LeavingCase {
    const char* button;
    const char* caption;
    const char* sceneAfter;
};

TEST_F(MenuTest, MainMenuAndRetryRemoveTheScreenAndLoadBehindTheLoadingScreen) {
    const LeavingCase cases[] = {{"MainMenu", "Main Menu", "MainMenu"}, {"Retry", "Retry", "Screens Hole 2"}};
    for (const LeavingCase& c : cases) {
        SCOPED_TRACE(c.button);
        load("Screens Hole 2");
        addProbe(c.button);
        frames(1);
        only(c.caption, GuiDrawKind::Button);
        // Retry loads the scene that is already active, so its name alone can't prove a load. The
        // count can.
        const long loadsBefore = loadedLines();
        tap(ProbeScreen::kAt);
        // Set by the tap itself, before the delayed load starts.
        EXPECT_TRUE(keeper().loading);
        frames(1);
        EXPECT_FALSE(probePresent());
        EXPECT_TRUE(loadingScreenShown());
        // With the frame above that makes 17 since the tap, and the one below is the 18th: 18 / 60
        // = 0.3 s. The old scene stays loaded until then, which is why probePresent() can still
        // look up "Hole".
        frames(16);
        EXPECT_EQ(loadedLines(), loadsBefore) << "0.3 s not over yet";
        frames(1);
        EXPECT_EQ(loadedLines(), loadsBefore + 1);
        EXPECT_EQ(e.scenes.activeName(), c.sceneAfter);
    }
}

// The level selection belongs to the main menu scene's screens; until it
// exists, Play says so and keeps the screen.
TEST_F(MenuTest, PlaySwitchesToTheLevelSelectionOnTheSameObject) {
    load("MainMenu");
    // addProbe() attaches to an object of this name, so it is created first.
    e.objects.create("Hole");
    addProbe("Play");
    frames(1);
    tap(ProbeScreen::kAt);
    frames(1);
    const GameObject* hole = e.objects.find("Hole");
    // Looked up by name at run time, so the test builds and holds with or without that screen.
    if (const ClassInfo* selection = classes::find("MenuLevelSelection")) {
        EXPECT_FALSE(probePresent());
        bool added = false;
        for (const auto& c : hole->components()) added |= &c->classInfo() == selection;
        EXPECT_TRUE(added);
    } else {
        EXPECT_TRUE(probePresent());
        EXPECT_TRUE(logContains("no screen \"MenuLevelSelection\""));
    }
}

}  // namespace
