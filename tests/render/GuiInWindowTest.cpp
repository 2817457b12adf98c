// The GUI pass drawn in a real window (this process opens it): pictures
// with the GUI tint, label text in its style's colour inside its rectangle,
// the inactive look of a disabled button, and more quads than one upload takes.
#include <gtest/gtest.h>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "render/WindowFixture.h"

namespace {

class GuiInWindowTest : public rendertest::WindowFixture {};

TEST_F(GuiInWindowTest, APictureIsDrawnInItsRectangleWithTheTintMultipliedIn) {
    auto button = e.resources.load<engine::Texture>("Button");
    ASSERT_TRUE(button);
    const engine::Rect r{100, 100, 256, 92};
    const rendertest::Picture p = drawn([&] {
        engine::gui().setColor({1, 0, 0, 1});
        engine::gui().drawTexture(r, button);
    });
    const rendertest::Rgb middle = p.meanAround(int(r.x + r.width / 2), int(r.y + r.height / 2), 3);
    EXPECT_GT(middle.r, 150) << "the light middle of the picture, tinted red: " << middle.text();
    EXPECT_LT(middle.g, 40) << middle.text();
    EXPECT_LT(middle.b, 40) << middle.text();
    const rendertest::Rgb outside = p.meanAround(int(r.x + r.width + 60), int(r.y + r.height / 2), 3);
    EXPECT_GT(outside.b, outside.r) << "sky beside the picture: " << outside.text();
}

TEST_F(GuiInWindowTest, LabelTextIsDrawnInItsColourAlignedInsideItsRectangle) {
    engine::GuiStyle style;
    style.name = "label";
    style.fontSize = 64;
    style.bold = true;
    style.normal.textColor = {1, 0, 1, 1};
    struct Case {
        engine::TextAnchor anchor;
        bool left, right;                 // which half of the rectangle holds the text
    } cases[] = {{engine::TextAnchor::MiddleLeft, true, false}, {engine::TextAnchor::MiddleRight, false, true}};
    for (const Case& c : cases) {
        style.alignment = c.anchor;
        const engine::Rect r{40, 120, 560, 120};
        const rendertest::Picture p = drawn([&] { engine::gui().label(r, "HH", style); });
        auto magentaIn = [&](int x0, int x1, int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const rendertest::Rgb px = p.at(x, y);
                    n += px.r > 200 && px.b > 200 && px.g < 60;
                }
            return n;
        };
        const int left = magentaIn(40, 320, 120, 240), right = magentaIn(320, 600, 120, 240);
        EXPECT_EQ(left > 100, c.left) << "text pixels in the left half: " << left;
        EXPECT_EQ(right > 100, c.right) << "text pixels in the right half: " << right;
        EXPECT_EQ(magentaIn(0, kWidth, 0, 110) + magentaIn(0, kWidth, 250, kHeight), 0) << "no text above or below the rectangle";
    }
}

TEST_F(GuiInWindowTest, ADisabledButtonDrawsGreyedAndFaded) {
    // The menu button picture: warm yellow in its middle.
    auto picture = e.resources.load<engine::Texture>("Button");
    ASSERT_TRUE(picture);
    const engine::Rect on{40, 100, 256, 92}, off{340, 100, 256, 92};
    const rendertest::Picture p = drawn([&] {
        engine::gui().setEnabled(true);
        engine::gui().button(on, picture);
        engine::gui().setEnabled(false);
        engine::gui().button(off, picture);
        engine::gui().setEnabled(true);
    });
    // The same spot of the same picture, enabled and disabled.
    int enabledSaturation = 0, disabledSaturation = 0;
    for (float f : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
        enabledSaturation += p.meanAround(int(on.x + f * on.width), int(on.y + 0.5f * on.height), 2).saturation();
        disabledSaturation += p.meanAround(int(off.x + f * off.width), int(off.y + 0.5f * off.height), 2).saturation();
    }
    EXPECT_GT(enabledSaturation, 100) << "the enabled button shows its colours";
    EXPECT_LT(disabledSaturation * 2, enabledSaturation) << "the disabled one is greyed: " << disabledSaturation << " vs " << enabledSaturation;
}

// The quads go to the driver in chunks of 8192: a frame with more draws every
// chunk over the 3D view, each picture in its own place.
TEST_F(GuiInWindowTest, AFrameOfMoreQuadsThanOneUploadDrawsThemAll) {
    auto button = e.resources.load<engine::Texture>("Button");
    ASSERT_TRUE(button);
    const rendertest::Picture p = drawn([&] {
        engine::gui().setColor({0, 1, 0, 1});
        engine::gui().drawTexture({20, 20, 80, 80}, button);
        // Many tiny, faint pictures, all under one pixel: they fill the first chunk.
        engine::gui().setColor({1, 1, 1, 0.01f});
        for (int i = 0; i < 9000; ++i) engine::gui().drawTexture({600, 340, 1, 1}, button);
        engine::gui().setColor({1, 0, 0, 1});
        engine::gui().drawTexture({200, 20, 80, 80}, button);
    });
    const rendertest::Rgb first = p.meanAround(60, 60, 3), last = p.meanAround(240, 60, 3);
    EXPECT_GT(first.g, 150) << "the first picture: " << first.text();
    EXPECT_LT(first.r, 60) << first.text();
    EXPECT_GT(last.r, 150) << "the picture after the first chunk: " << last.text();
    EXPECT_LT(last.g, 60) << last.text();
    const rendertest::Rgb between = p.meanAround(150, 200, 3);
    EXPECT_GT(between.b, between.r) << "the sky of the 3D view around them: " << between.text();
}

}  // namespace
