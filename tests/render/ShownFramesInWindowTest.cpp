// What the window shows, read back from the X server. Without vsync (as
// under Xvfb, whose driver has no swap control) a frame is shown during the
// next one, and at once when the engine asks (before a scene load); the very
// first frame is shown at once, as the player is waiting for it. The X
// server keeps nothing of a covered window, so these run alone (see CMakeLists).
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "platform/gl/SkyDome.h"
#include "render/ShownPixel.h"
#include "render/WindowFixture.h"

namespace {

class ShownFramesInWindowTest : public rendertest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An orthographic view is one flat colour: its sky's horizon colour.
        camera_ = &addMainCamera({0, 1, -5});
        camera_->orthographic = true;
    }
    void frameWithBackground(engine::Color c) {
        camera_->backgroundColor = c;
        e.input.beginFrame();
        window->pollEvents(e);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60, window->presenter());
    }
    static rendertest::Rgb flatColourOf(engine::Color c) {
        const engine::Vec3 h = platform::gl::SkyDome::coloursFor({c.r, c.g, c.b}).horizon;
        return rendertest::rgbOf(h.r, h.g, h.b);
    }
    static rendertest::Rgb shown() { return rendertest::shownPixel(kWidth / 2, kHeight / 2); }
    static bool near(rendertest::Rgb a, rendertest::Rgb b) { return a.differenceFrom(b) <= 2; }
    engine::Camera* camera_ = nullptr;
    const engine::Color red_{0.8f, 0.1f, 0.1f, 1}, blue_{0.1f, 0.2f, 0.9f, 1};
};

TEST_F(ShownFramesInWindowTest, EachFrameIsShownDuringTheNextAndAtOnceWhenAskedTo) {
    frameWithBackground(blue_);
    EXPECT_TRUE(near(shown(), flatColourOf(blue_))) << "the first frame should be shown at once: " << shown().text();
    frameWithBackground(red_);
    EXPECT_TRUE(near(shown(), flatColourOf(blue_))) << "the red frame waits for the next: " << shown().text();
    frameWithBackground(blue_);
    EXPECT_TRUE(near(shown(), flatColourOf(red_))) << "the window should show the red frame while the blue one waits: " << shown().text();
    frameWithBackground(red_);
    EXPECT_TRUE(near(shown(), flatColourOf(blue_))) << shown().text();
    window->presenter()->showDrawnFrame();
    EXPECT_TRUE(near(shown(), flatColourOf(red_))) << shown().text();
}

}  // namespace
