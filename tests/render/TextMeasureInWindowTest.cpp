// What the GUI measures of a text without a window (the layout checks, the
// captions fitted to their buttons) against what the window then draws: the
// ink of each caption spans its measured width, less at most the glyphs'
// side bearings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Gui.h"
#include "render/WindowFixture.h"

namespace {

class TextMeasureInWindowTest : public rendertest::WindowFixture {};

TEST_F(TextMeasureInWindowTest, DrawnCaptionsSpanTheirMeasuredWidth) {
    auto skin = e.resources.load<engine::GuiSkin>("TP");
    ASSERT_TRUE(skin);
    struct Case { const char* text; int size; };
    const Case cases[] = {{"Main Menu", 48}, {"Next Level", 30}, {"Levels 17 - 25", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
        engine::GuiStyle style = skin->label;
        style.fontSize = c.size;
        style.alignment = engine::TextAnchor::MiddleLeft;
        style.normal.textColor = {1, 0, 1, 1};
        const engine::Rect r{40, 120, 560, 120};
        float measured = 0;
        const rendertest::Picture p = drawn([&] {
            engine::gui().setSkin(skin);
            measured = engine::gui().textSize(style, c.text).x;
            engine::gui().label(r, c.text, style);
        });
        int left = kWidth, right = -1;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = 0; x < kWidth; ++x) {
                const rendertest::Rgb px = p.at(x, y);
                if (px.r > 160 && px.b > 160 && px.g < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        ASSERT_GE(right, left) << "no text drawn";
        const float ink = float(right - left + 1);
        EXPECT_LE(ink, measured + 2) << "the ink is wider than the measured text: " << measured;
        EXPECT_GE(ink, measured - 0.2f * float(c.size)) << "the ink is much narrower than the measured text: " << measured;
    }
}

}  // namespace
