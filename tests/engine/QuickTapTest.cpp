// A press and release within one frame (a quick click, a touchpad's
// tap-to-click, `xdotool click`) still counts as a tap of one frame.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Input.h"
#include "support/EngineFixture.h"

namespace {

using engine::TouchPhase;

engine::Touch finger0(TouchPhase phase) {
    engine::Touch t;
    t.position = {640, 98};
    t.phase = phase;
    return t;
}

TEST(QuickTapTest, AFingerDownAndUpInOneFrameIsSeenDownThenLiftedNextFrame) {
    for (TouchPhase lift : {TouchPhase::Ended, TouchPhase::Canceled}) {
        engine::Input in;
        in.beginFrame();
        in.setTouch(finger0(TouchPhase::Began));
        in.setTouch(finger0(lift));
        in.endFrame(720);
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
        EXPECT_TRUE(in.pointer().pressedThisFrame);
        EXPECT_TRUE(in.pointer().held);

        in.beginFrame();
        in.endFrame(720);
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).phase, lift);
        EXPECT_EQ(in.pointer().releasedThisFrame, lift == TouchPhase::Ended);
        EXPECT_FALSE(in.pointer().held);

        in.beginFrame();
        in.endFrame(720);
        EXPECT_EQ(in.touchCount(), 0);
    }
}

// The whole way: a one-frame click on "Start" of Level 1's controls help
// lets the game run.
TEST(QuickTapTest, AOneFrameClickPressesAGuiButton) {
    const auto dir = testsupport::freshTempDir("click");
    {
        std::ofstream replay(dir / "click.replay");
        replay << "# pocketputt replay 1\n10 mouse 0 down 640 98\n10 mouse 0 up 640 98\n";
    }
    const auto dump = dir / "out.json";
    const int code = testsupport::runGame("--headless --scene \"Level 1\" --frames 30 --replay \"" + (dir / "click.replay").string() +
                                              "\" --prefs \"" + (dir / "p.sqlite").string() + "\" --dump \"" + dump.string() + "\"",
                                          dir / "log.txt");
    ASSERT_EQ(code, 0) << testsupport::readFile(dir / "log.txt");
    const auto j = nlohmann::json::parse(testsupport::readFile(dump));
    EXPECT_EQ(j["timeScale"], 1.0) << "the controls help was dismissed";
}

}  // namespace
