// The sky behind an empty world: a gradient over the cap of view directions
// that reach above (and just below) the horizon, the flat ground colour of
// the backdrop further down, and a flat horizon colour behind an
// orthographic view, whether the view is multisampled and resolved into the
// window or drawn at one sample and copied there. And a window started without keeping frames refuses a
// screenshot with a clear reason instead of reading an undefined buffer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "platform/gl/SkyDome.h"
#include "render/WindowFixture.h"

namespace {

class SkyInWindowTest : public rendertest::WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    int samplesWanted() const override { return GetParam(); }
    engine::Camera& camera(float pitchDegrees) {
        engine::GameObject& o = e.objects.create("Main Camera");
        o.tag = "MainCamera";
        o.transform().setEulerAngles({pitchDegrees, 0, 0});
        auto* c = o.addComponent<engine::Camera>();
        c->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
        return *c;
    }
    static rendertest::Rgb expected(engine::Vec3 c) { return rendertest::rgbOf(c.r, c.g, c.b); }
    static bool near(rendertest::Rgb a, rendertest::Rgb b, int tolerance) { return a.differenceFrom(b) <= tolerance; }
};

TEST_P(SkyInWindowTest, AGradientAboveTheHorizonAndTheFlatGroundColourFarBelowIt) {
    camera(0);   // level: the horizon runs across the middle of the picture
    const platform::gl::SkyColours sky = platform::gl::SkyDome::coloursFor({0.55f, 0.78f, 0.95f});
    const rendertest::Picture p = drawn();
    const rendertest::Rgb top = p.meanAround(kWidth / 2, 2, 1), horizon = p.meanAround(kWidth / 2, kHeight / 2 - 2, 1);
    const rendertest::Rgb bottom = p.at(kWidth / 2, kHeight - 2);
    EXPECT_LT(top.r, horizon.r - 20) << "deeper blue overhead: " << top.text() << " vs " << horizon.text();
    EXPECT_TRUE(near(horizon, expected(sky.horizon), 6)) << horizon.text();
    // 30 degrees below the horizon lies beyond the cap: the cleared ground colour.
    EXPECT_TRUE(near(bottom, expected(sky.ground), 1)) << bottom.text() << " vs " << expected(sky.ground).text();
    // The cap's rim blends into it without a step.
    int worstStep = 0;
    for (int y = kHeight / 2; y + 1 < kHeight; ++y) {
        const rendertest::Rgb a = p.at(kWidth / 2, y), b = p.at(kWidth / 2, y + 1);
        worstStep = std::max(worstStep, a.differenceFrom(b));
    }
    EXPECT_LE(worstStep, 4) << "a visible edge below the horizon";
}

TEST_P(SkyInWindowTest, AnOrthographicViewShowsTheHorizonColour) {
    camera(0).orthographic = true;
    const platform::gl::SkyColours sky = platform::gl::SkyDome::coloursFor({0.55f, 0.78f, 0.95f});
    const rendertest::Picture p = drawn();
    for (int y : {2, kHeight / 2, kHeight - 2})
        EXPECT_TRUE(near(p.at(kWidth / 2, y), expected(sky.horizon), 1)) << "row " << y << ": " << p.at(kWidth / 2, y).text();
}

INSTANTIATE_TEST_SUITE_P(Samples, SkyInWindowTest, ::testing::Values(4, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Multisampled" : "OneSample"; });

class WindowWithoutKeptFramesTest : public testsupport::EngineFixture {};

TEST_F(WindowWithoutKeptFramesTest, RefusesAScreenshotWithTheReason) {
    if (!rendertest::haveDisplay()) GTEST_SKIP() << "no DISPLAY";
    auto window = platform::makeWindowPlatform();
    platform::PlatformOptions o;
    o.width = 320;
    o.height = 180;
    o.vsync = false;
    std::string error;
    ASSERT_TRUE(window->start(e, o, error)) << error;
    e.runFrame(1.0f / 60, window->presenter());
    EXPECT_FALSE(window->screenshot(testsupport::freshTempDir("nokeep") / "frame.png", error));
    EXPECT_NE(error.find("keeps no frames"), std::string::npos) << error;
    window->shutdown();
}

}  // namespace
