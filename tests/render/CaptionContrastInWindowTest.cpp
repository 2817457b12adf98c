// Button captions against their buttons, measured on the pixels the window
// shows: the level selection's "Main Menu" (a framed button) and its first
// level tile, drawn by the screen itself; drawn again with the captions in
// magenta, which marks the caption's own pixels; and the pictures drawn
// without captions, the face behind them. Caption and face must differ in
// luminance by at least 3:1, the large-text level of WCAG, so that a caption
// reads without the help of its outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Text.h"
#include "render/WindowFixture.h"
#include "screens/MenuLevelSelection.h"

namespace {

using engine::GuiDrawCommand;
using engine::GuiDrawKind;
using engine::Rect;
using rendertest::Picture;
using rendertest::Rgb;

// Relative luminance of an 8-bit sRGB colour.
double luminance(Rgb c) {
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(p * double(v.size() - 1))];
}

struct Captioned {
    const char* what;
    std::string caption;
    Rect rect;               // the button
    Rect text;               // the caption's extent, centred in it
    std::string picture;     // the picture under it
};

class CaptionContrastInWindowTest : public rendertest::WindowFixture {
protected:
    // A control of the pass with this caption, and where its text stands.
    Captioned find(const char* what, const std::string& caption) {
        for (const GuiDrawCommand& c : e.lastGui())
            if (c.kind == GuiDrawKind::Button && c.text == caption) {
                const engine::Vec2 size = engine::measureText(c, e.resources);
                const Rect text{c.rect.x + (c.rect.width - size.x) / 2, c.rect.y + (c.rect.height - size.y) / 2, size.x, size.y};
                std::string under;
                for (const GuiDrawCommand& p : e.lastGui())
                    if (p.kind == GuiDrawKind::Texture && p.picture && p.rect == c.rect) under = p.picture->name;
                return {what, caption, c.rect, text, under};
            }
        ADD_FAILURE() << "no button \"" << caption << "\"";
        return {};
    }
};

TEST_F(CaptionContrastInWindowTest, CaptionsStandOutFromTheirButtonsByAtLeastThreeToOne) {
    engine::GameObject& menu = e.objects.create("Menu");
    menu.addComponent<MenuLevelSelection>();
    const Picture shown = drawn();
    const Captioned cases[] = {find("framed button", "Main Menu"), find("level tile", "1")};
    const std::shared_ptr<engine::GuiSkin> skin = e.resources.load<engine::GuiSkin>("TP");
    ASSERT_TRUE(skin);
    const engine::Color captionColour = skin->button.normal.textColor;
    skin->button.normal.textColor = {1, 0, 1, 1};
    const Picture marked = drawn();
    skin->button.normal.textColor = captionColour;
    menu.getComponent<MenuLevelSelection>()->setEnabled(false);
    const Picture bare = drawn([&] {
        for (const Captioned& c : cases) engine::gui().drawTexture(c.rect, e.resources.load<engine::Texture>(c.picture));
    });

    const Rgb magenta{255, 0, 255};
    for (const Captioned& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " \"" + c.caption + "\" on " + c.picture);
        ASSERT_FALSE(c.picture.empty());
        std::vector<double> caption, face;
        for (int y = int(c.text.y); y < int(c.text.y + c.text.height); ++y)
            for (int x = int(c.text.x); x < int(c.text.x + c.text.width); ++x) {
                face.push_back(luminance(bare.at(x, y)));
                if (marked.at(x, y).differenceFrom(magenta) <= 24) caption.push_back(luminance(shown.at(x, y)));
            }
        ASSERT_GT(caption.size(), 40u) << "too few caption pixels to measure";
        const double text = percentile(caption, 0.5);
        // The face pixel nearest the caption's luminance, but for stray ones.
        const double behind = text < percentile(face, 0.5) ? percentile(face, 0.05) : percentile(face, 0.95);
        const double ratio = contrast(text, behind);
        RecordProperty(std::string(c.what) + " contrast", std::to_string(ratio));
        EXPECT_GE(ratio, 3.0) << "caption luminance " << text << ", face " << behind;
    }
}

}  // namespace
