// The immediate-mode GUI: clicks, the enabled state, depth and the transform.
#include <gtest/gtest.h>

#include "engine/Gui.h"

using namespace engine;

namespace {

// Drives the immediate-mode GUI without a window: each pass is opened with beginPass, given a
// canvas size and a made-up pointer state, and then controls are called and judged by what they
// return and what they add to the draw list. The helper builds that pointer state from a position,
// the press and release flags and the place where the press began. State set on a Gui, such as
// depth or scale, affects the controls called after it, so the order of calls matters.
InputPointerView pointer(Vec2 at, bool pressed, bool released, Vec2 from) {
    InputPointerView p;
    p.position = at;
    p.pressPosition = from;
    p.pressedThisFrame = pressed;
    p.releasedThisFrame = released;
    p.held = !released;
    return p;
}

TEST(GuiTest, AButtonIsClickedByAPressAndReleaseInsideIt) {
    Gui g;
    const Rect r{10, 10, 100, 40};
    g.beginPass({800, 480}, pointer({50, 20}, true, false, {50, 20}));
    EXPECT_FALSE(g.button(r, "Play")) << "pressing alone does not click";
    EXPECT_TRUE(g.drawList().back().pressed);
    g.beginPass({800, 480}, pointer({50, 20}, false, true, {50, 20}));
    EXPECT_TRUE(g.button(r, "Play"));
    // The release is inside the button, but the press began at (500, 300), outside its span of 10
    // to 110 across and 10 to 50 down.
    g.beginPass({800, 480}, pointer({50, 20}, false, true, {500, 300}));
    EXPECT_FALSE(g.button(r, "Play")) << "a press that began elsewhere is no click";
}

TEST(GuiTest, ADisabledButtonDrawsInactiveAndDoesNotReact) {
    Gui g;
    // The same release serves both buttons in this pass, so the enabled state is the only thing
    // that decides which one reacts.
    g.beginPass({800, 480}, pointer({50, 20}, false, true, {50, 20}));
    g.setEnabled(false);
    EXPECT_FALSE(g.button({10, 10, 100, 40}, "Selected"));
    EXPECT_FALSE(g.drawList().back().enabled);
    g.setEnabled(true);
    EXPECT_TRUE(g.button({10, 10, 100, 40}, "Select"));
}

TEST(GuiTest, LowerDepthsAreDrawnOverHigherOnes) {
    Gui g;
    g.beginPass({800, 480}, {});
    g.label({0, 0, 1, 1}, "screen");
    g.setDepth(-1);
    g.label({0, 0, 1, 1}, "loading");
    g.setDepth(0);
    g.label({0, 0, 1, 1}, "later screen");
    // "loading" is issued second but has the lowest depth, so sorting must move it to the end,
    // where it is painted over the rest.
    const auto& sorted = g.sortedDrawList();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted.back()->text, "loading");
}

TEST(GuiTest, TheScaleTransformMapsTheVirtualCanvasToTheScreen) {
    Gui g;
    g.beginPass({1280, 720}, {});
    // The factors are 1280 / 1024 = 1.25 across and 720 / 768 = 0.9375 down, so the corner (449,
    // 368) lands at (561.25, 345).
    g.setScale({1280.0f / 1024.0f, 720.0f / 768.0f, 1});
    g.drawTexture({449, 368, 126, 66}, nullptr);
    const Rect r = g.drawList().back().rect;
    EXPECT_FLOAT_EQ(r.x, 449 * 1.25f);
    EXPECT_FLOAT_EQ(r.y, 368 * 0.9375f);
    EXPECT_FLOAT_EQ(r.width, 126 * 1.25f);
}

TEST(GuiTest, StyleChangesOnTheSharedSkinLastAcrossPasses) {
    Gui g;
    auto skin = std::make_shared<GuiSkin>();
    g.beginPass({800, 480}, {});
    g.setSkin(skin);
    // The edit goes through skin() into the object that the shared pointer also holds. Setting
    // that pointer again in the next pass therefore brings the yellow back without another edit.
    g.skin().label.normal.textColor = Color::yellow();
    g.skin().label.fontSize = 64;
    g.label({0, 0, 10, 10}, "Cleared Level 3");
    EXPECT_EQ(g.drawList().back().color, Color::yellow());
    EXPECT_EQ(g.drawList().back().fontSize, 64);
    g.beginPass({800, 480}, {});
    g.setSkin(skin);
    g.label({0, 0, 10, 10}, "again");
    EXPECT_EQ(g.drawList().back().color, Color::yellow());
}

}  // namespace
