// The ball skin store and its catalogue: the first visit, browsing with
// wrap-round (only the shown model active), choosing ("Selected" inactive,
// "Select" elsewhere), the credits line, the camera's glide to the models
// and back, and the way on to level selection.
#include <gtest/gtest.h>

#include "screens/MenuLevelSelection.h"
#include "screens/MenuMain.h"
#include "screens/MenuSelection.h"
#include "screens/MenuMainSceneFixture.h"

using namespace engine;
using namespace menutest;

namespace {

// Browses and chooses skins in the store of the test scene, on a 1280 x 720 screen. Two indices in
// the catalogue matter: currentSelection is the skin on show, which the arrows move, and setObject
// is the chosen one, which the choose button sets. Choosing also replaces the keeper's
// selectedObject, an inactive copy that survives scene loads and so brings the choice back on a
// later visit. The remaining tests follow the camera between its views and the way on to level
// selection.
class MenuSelectionTest : public MenuMainSceneFixture {
protected:
    MenuSelectionTest() { screen(1280, 720); }
    // On this screen a tenth is 128 x 72 pixels, so the button starts at 4 x 128 = 512 and 7 x 72
    // = 504. Its width is 1.3 times the normal 256. The rectangles here hold for 1280 x 720 alone.
    static constexpr Rect kChoose{512, 504, 332.8f, 92.16f};
    static constexpr Rect kName{512, 411.84f, 332.8f, 92.16f};   // just above the choose button
    static constexpr Rect kPrevious{128, 360, 96, 96};
    static constexpr Rect kNext{1024, 360, 96, 96};
    // Object names in the scene; kNames holds the display names in the same order, so one index
    // serves both.
    static constexpr const char* kModels[] = {"Red", "Green", "Blue"};
    static constexpr const char* kNames[] = {"Ruby", "Emerald", "Sapphire"};

    void openStore() {
        openMenuScene();
        tapAndSettle(only("Store", GuiDrawKind::Button).rect);
        ASSERT_NE(screenOnMenu<MenuSelection>(), nullptr);
    }
    Selector& catalogue() { return *Selector::instance.get(); }
    // Found by its rectangle, because its caption changes between "Select" and "Selected".
    GuiDrawCommand chooseButton() {
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Button && c.rect == kChoose) return c;
        ADD_FAILURE() << "no choose button";
        return {};
    }
    // Checks the index, the active model and the displayed name together, so that they can't drift
    // apart unnoticed. Exactly one of the three models may be active.
    void expectShown(int index) {
        EXPECT_EQ(catalogue().currentSelection, index);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(model(kModels[i]).activeSelf(), i == index) << kModels[i];
        expectRect(caption(kNames[index]).rect, kName, kNames[index]);
    }
};

TEST_F(MenuSelectionTest, TheFirstVisitShowsAndStoresTheFirstSkin) {
    openMenuScene();
    ASSERT_NE(Selector::instance.get(), nullptr);
    EXPECT_EQ(Selector::instance.get()->gameObject().name, "Catalogue");
    for (const char* m : kModels) EXPECT_EQ(model(m).transform().localPosition, Vec3(0, 0, 0)) << m;
    GameObject* copy = keeper().selectedObject.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Red(Clone)");
    // The copy is for the ball of a later level, so it must outlive this scene without showing up
    // in it.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(copy->survivesLoads());

    tapAndSettle(only("Store", GuiDrawKind::Button).rect);
    caption("Ball Skin Store");
    expectRect(caption("Credits: 0").rect, {384, 108, 512, 72});
    expectShown(0);
    EXPECT_EQ(chooseButton().text, "Selected");
    EXPECT_FALSE(chooseButton().enabled);
    for (const auto& l : drawn("Selected", GuiDrawKind::Label)) EXPECT_FALSE(l.enabled) << "the caption shows inactive";
    // The inactive choose button must not leave the GUI disabled for the controls drawn after it.
    EXPECT_TRUE(e.gui.enabled());
    // Both lower buttons keep ten pixels to the edges: 720 - 10 - 92.16 = 617.84 down, and 1280 -
    // 10 - 256 = 1014 across for Play.
    expectRect(framedButton("Main Menu"), {10, 617.84f, 256, 92.16f}, "Main Menu");
    expectRect(framedButton("Play"), {1014, 617.84f, 256, 92.16f}, "Play");
}

TEST_F(MenuSelectionTest, ShowsTheStoredCredits) {
    e.prefs.setInt("Credits", 1200);
    openStore();
    caption("Credits: 1200");
}

TEST_F(MenuSelectionTest, ArrowsBrowseWithWrapRoundShowingOneModelAtATime) {
    openStore();
    // Each arrow: its picture, and a button without a caption over it.
    struct Arrow { Rect at; const char* picture; };
    for (const Arrow& a : {Arrow{kPrevious, "LeftButton"}, Arrow{kNext, "RightButton"}}) {
        EXPECT_TRUE(pictureAt(a.at, a.picture)) << a.picture;
        int captionless = 0;
        // A bool adds 0 or 1, so the sum counts the buttons on this spot that have no text.
        for (const auto& b : buttons()) captionless += b.rect == a.at && b.text.empty();
        EXPECT_EQ(captionless, 1) << a.picture;
    }

    struct Step { Rect arrow; int shown; };
    // Starts from index 0: back wraps to 2, forward wraps to 0, then 1, 2 and round to 0 again.
    // Both ends are crossed.
    const Step steps[] = {{kPrevious, 2}, {kNext, 0}, {kNext, 1}, {kNext, 2}, {kNext, 0}};
    for (const Step& s : steps) {
        tapAndSettle(s.arrow);
        expectShown(s.shown);
    }
}

TEST_F(MenuSelectionTest, ChoosingASkinStoresItAndMarksItSelected) {
    openStore();
    // Held as a reference, not a pointer, so that it reads as null once the copy has been
    // destroyed.
    const ObjectRef firstCopy = keeper().selectedObject;
    tapAndSettle(kNext);
    tapAndSettle(kNext);
    EXPECT_EQ(chooseButton().text, "Select");
    EXPECT_TRUE(chooseButton().enabled);

    tapAndSettle(kChoose);
    EXPECT_EQ(catalogue().setObject, 2);
    ASSERT_NE(keeper().selectedObject.get(), nullptr);
    EXPECT_EQ(keeper().selectedObject.get()->name, "Blue(Clone)");
    EXPECT_EQ(firstCopy.get(), nullptr) << "the old copy goes";
    EXPECT_EQ(chooseButton().text, "Selected");

    // From 2 the arrow wraps to 0, which isn't the chosen skin. Going back to 2 shows that
    // browsing leaves the choice alone.
    tapAndSettle(kNext);
    EXPECT_EQ(chooseButton().text, "Select");
    tapAndSettle(kPrevious);
    EXPECT_EQ(chooseButton().text, "Selected");
}

TEST_F(MenuSelectionTest, TheStoreOpensOnTheSkinTheBallWearsAfterAnotherVisit) {
    openStore();
    tapAndSettle(kNext);
    tapAndSettle(kChoose);
    // Play a level and come back: the menu scene and its catalogue are built afresh.
    openStore();
    expectShown(1);
    EXPECT_EQ(catalogue().setObject, 1);
    EXPECT_EQ(chooseButton().text, "Selected");
    EXPECT_EQ(keeper().selectedObject.get()->name, "Green(Clone)") << "the visit keeps the choice";
    // From 1 back to 0. The first skin must not count as chosen just because a fresh catalogue
    // starts there.
    tapAndSettle(kPrevious);
    EXPECT_EQ(chooseButton().text, "Select") << "the first skin can be chosen again";
}

TEST_F(MenuSelectionTest, TheSkinsNameIsNotCoveredByItsButton) {
    openStore();
    const Rect name = caption(kNames[0]).rect;
    // The name ends at 411.84 + 92.16 = 504, exactly where the button starts, so touching edges
    // are allowed.
    EXPECT_LE(name.y + name.height, kChoose.y);
    EXPECT_GE(name.y, kPrevious.y) << "it stays below the arrows' top, clear of the credits line";
}

TEST_F(MenuSelectionTest, TheCameraGlidesToTheModelsAndBackToTheMenuView) {
    openMenuScene();
    GameObject& cameraObject = *e.objects.find("Main Camera");
    const Vec3 menuSpot{0, 3, 0};   // 20 behind "Menu View" at (0, 0, 20), facing +z, 3 above it
    tapAndSettle(only("Store", GuiDrawKind::Button).rect);
    EXPECT_EQ(camera().target.get(), e.objects.find("Skin View"));
    EXPECT_FLOAT_EQ(camera().distance, 1);
    EXPECT_FLOAT_EQ(camera().height, 0.5f);
    const float headingAfterOneFrame = cameraObject.transform().eulerAngles().y;
    // Angles are reported from 0 to 360, so a small turn to the left of 0 reads as just under 360,
    // and the final -35 degrees as 325. Above 300 therefore fits a turn in that direction.
    EXPECT_GT(headingAfterOneFrame, 300) << "turning towards -35 degrees, not there yet";
    // The glide closes in on its goal step by step, so it gets many frames and the checks keep a
    // tolerance.
    frames(600);
    EXPECT_NEAR(cameraObject.transform().eulerAngles().y, 325, 0.5);
    EXPECT_NEAR(cameraObject.transform().position().y, 1.5f, 0.01f);

    tapAndSettle(framedButton("Main Menu"));
    ASSERT_NE(screenOnMenu<MenuMain>(), nullptr);
    EXPECT_EQ(camera().target.get(), e.objects.find("Menu View"));
    frames(600);
    EXPECT_NEAR(glm::distance(cameraObject.transform().position(), menuSpot), 0, 0.05f);
}

TEST_F(MenuSelectionTest, PlayOpensLevelSelectionWithoutMovingTheCamera) {
    openStore();
    // Stopped time, as a paused level would leave it. Opening the store again has to set it back
    // to 1.
    e.time.timeScale = 0;   // the store runs the game at full speed whatever came before
    openStore();
    EXPECT_FLOAT_EQ(e.time.timeScale, 1);
    tapAndSettle(framedButton("Play"));
    EXPECT_NE(screenOnMenu<MenuLevelSelection>(), nullptr);
    EXPECT_EQ(camera().target.get(), e.objects.find("Skin View"));
}

}  // namespace
