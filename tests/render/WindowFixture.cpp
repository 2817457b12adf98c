/*
 * Opens a window on the fixture's engine, runs frames through its presenter and reads the last one
 * back by way of a PNG file. SetUp skips before it makes a window when there is no display, so
 * TearDown has to cope with a null one.
 */
#include "render/WindowFixture.h"

#include "engine/Object.h"

namespace rendertest {

void WindowFixture::SetUp() {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests need an X display (scripts/test runs ctest under xvfb-run)";
    window = platform::makeWindowPlatform();
    platform::PlatformOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    // drawn() reads through screenshot, which refuses when the window keeps no frames.
    o.keepFrames = true;
    o.msaaSamples = samplesWanted();
    std::string error;
    ASSERT_TRUE(window->start(e, o, error)) << error;
    e.objects.create("Painter").addComponent<GuiPainter>();
}

void WindowFixture::TearDown() {
    // The paint step is class-wide and may hold references into the finished test, so it must not
    // outlive it.
    GuiPainter::paint = nullptr;
    if (window) window->shutdown();
}

engine::Camera& WindowFixture::addMainCamera(engine::Vec3 position) {
    engine::GameObject& o = e.objects.create("Main Camera");
    o.tag = "MainCamera";
    o.transform().localPosition = position;
    return *o.addComponent<engine::Camera>();
}

Picture WindowFixture::drawn() {
    for (int i = 0; i < framesToDraw; ++i) {
        e.input.beginFrame();
        window->pollEvents(e);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60, window->presenter());
    }
    const auto file = testsupport::freshTempDir("frame") / "frame.png";
    std::string error;
    EXPECT_TRUE(window->screenshot(file, error)) << error;
    Picture p;
    EXPECT_TRUE(p.load(file));
    return p;
}

Picture WindowFixture::drawn(std::function<void()> paint) {
    GuiPainter::paint = std::move(paint);
    return drawn();
}

}  // namespace rendertest
