// The screen-space image that joysticks carry: where it is drawn, what it
// hits, and the order the window draws them in.
#include <gtest/gtest.h>

#include "engine/ImageElement.h"
#include "engine/Object.h"
#include "support/EngineFixture.h"

using engine::ImageElement;
using engine::Rect;
using engine::Vec2;

namespace {

class ImageElementTest : public testsupport::EngineFixture {
protected:
    ImageElementTest() {
        e.app.screenWidth = 1000;
        e.app.screenHeight = 600;
    }
    // Without a texture the element still has its rectangle but no picture, which the draw order
    // test needs.
    ImageElement& make(const char* name, engine::Vec3 anchor, Rect inset, bool textured = true) {
        engine::GameObject& o = e.objects.create(name);
        o.transform().localPosition = anchor;
        auto* image = o.addComponent<ImageElement>();
        image->pixelInset = inset;
        if (textured) image->texture = e.resources.load<engine::Texture>("JoystickKnob");
        return *image;
    }
};

TEST_F(ImageElementTest, DrawnRectangleIsTheAnchorOnScreenPlusTheInset) {
    // The anchor is a fraction of the screen and the inset is in pixels: x = 0.5 * 1000 - 20 = 480
    // and y = 0.25 * 600 + 10 = 160. From the top, y is 600 - 160 - 30 = 410.
    const ImageElement& image = make("Knob", {0.5f, 0.25f, 2}, {-20, 10, 40, 30});
    EXPECT_EQ(image.screenRect(), (Rect{480, 160, 40, 30}));
    EXPECT_EQ(image.guiRect(), (Rect{480, 410, 40, 30})) << "the same rectangle measured from the top";
    EXPECT_FLOAT_EQ(image.depth(), 2);
}

TEST_F(ImageElementTest, HitTestTakesLeftAndBottomEdgesOnly) {
    // The rectangle covers x from 100 up to 200 and y from 60 up to 110. Leaving out the right and
    // top edges means that two images side by side never both claim a point on their shared edge.
    const ImageElement& image = make("Knob", {0.1f, 0.1f, 0}, {0, 0, 100, 50});
    struct Case { const char* what; Vec2 p; bool hits; };
    for (Case c : {Case{"inside", {150, 80}, true}, Case{"left edge", {100, 80}, true}, Case{"bottom edge", {150, 60}, true},
                   Case{"right edge", {200, 80}, false}, Case{"top edge", {150, 110}, false}, Case{"below", {150, 59}, false}})
        EXPECT_EQ(image.hitTest(c.p), c.hits) << c.what;
}

TEST_F(ImageElementTest, DrawnBackToFrontByDepthThenCreationOrder) {
    // The nearest image is made first, so creation order alone would give the wrong result. The
    // two at depth 2 then test the tie, where the earlier one is drawn first.
    make("Front", {0, 0, 5}, {0, 0, 1, 1});
    make("Back", {0, 0, -1}, {0, 0, 1, 1});
    make("MiddleFirst", {0, 0, 2}, {0, 0, 1, 1});
    make("MiddleSecond", {0, 0, 2}, {0, 0, 1, 1});
    // The next three share depth 3 and differ in why they are left out: no texture, a disabled
    // component, an inactive object.
    make("NoPicture", {0, 0, 3}, {0, 0, 1, 1}, false);
    make("Disabled", {0, 0, 3}, {0, 0, 1, 1}).setEnabled(false);
    make("Hidden", {0, 0, 3}, {0, 0, 1, 1}).gameObject().setActive(false);
    std::vector<std::string> order;
    for (const ImageElement* image : engine::imageElementsToDraw()) order.push_back(image->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "MiddleFirst", "MiddleSecond", "Front"}));
}

}  // namespace
