// Replay scripts: what they feed the input, and how a bad line is reported.
#include <gtest/gtest.h>

#include "engine/Replay.h"

using namespace engine;

namespace {

// Events must be applied between beginFrame and endFrame. The tests may skip frame numbers, as the
// input only sees the frames run here. 720 is the screen height that turns the pointer's y over.
Input runFrame(const Replay& r, Input& in, std::int64_t frame) {
    in.beginFrame();
    r.apply(frame, in);
    in.endFrame(720);
    return in;
}

TEST(ReplayTest, APressIsABeganHeldAndEndedRunOfFrames) {
    Replay r;
    std::string error;
    // Frame 3, finger 0, position (100, 200), held for 4 frames, tap count 2. The finger is
    // therefore down from frame 3 and lifts on frame 6.
    ASSERT_TRUE(r.parse("# pocketputt replay 1\n3 press 0 100 200 4 2   # a double tap\n", error)) << error;
    Input in;
    std::vector<TouchPhase> phases;
    // Frames 1, 2 and 7 lie outside the press and must add no phase.
    for (int f = 1; f <= 7; ++f) {
        runFrame(r, in, f);
        if (in.touchCount()) phases.push_back(in.touch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary, TouchPhase::Ended}));
    EXPECT_EQ(r.lastFrame(), 6);
}

TEST(ReplayTest, AFingerStaysDownUntilLifted) {
    Replay r;
    std::string error;
    // The dt line names frame 1 but stands last: lines need not be in frame order.
    ASSERT_TRUE(r.parse("1 touch 4 10 10 began\n2 touch 4 30 10 moved\n5 touch 4 30 10 ended\n1 dt 0.05\n", error)) << error;
    Input in;
    runFrame(r, in, 1);
    runFrame(r, in, 2);
    // The move from x 10 to x 30 gives the delta of 20.
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2(20, 0));
    // The script has nothing for frame 3, so the finger must be carried over at its last position.
    runFrame(r, in, 3);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(0).position, Vec2(30, 10));
    runFrame(r, in, 5);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    runFrame(r, in, 6);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(r.dtFor(1), 0.05f);
    // Without a dt line a frame has no value, which leaves the step to the caller.
    EXPECT_FALSE(r.dtFor(2).has_value());
}

TEST(ReplayTest, KeysAndTheSecondaryButtonReportTheirChanges) {
    Replay r;
    std::string error;
    ASSERT_TRUE(r.parse("1 key escape down\n2 key escape up\n2 mouse 1 down\n3 mouse 1 up\n", error)) << error;
    Input in;
    runFrame(r, in, 1);
    EXPECT_TRUE(in.keyDown(Key::Escape));
    runFrame(r, in, 2);
    EXPECT_TRUE(in.keyUp(Key::Escape));
    EXPECT_FALSE(in.keyDown(Key::Escape));
    // The button went down on frame 2 and comes up here; the next frame must no longer report it.
    runFrame(r, in, 3);
    EXPECT_TRUE(in.mouseButtonUp(1));
    runFrame(r, in, 4);
    EXPECT_FALSE(in.mouseButtonUp(1));
}

TEST(ReplayTest, FingerZeroDrivesTheGuiPointerFromTheTopLeft) {
    Replay r;
    std::string error;
    ASSERT_TRUE(r.parse("1 touch 0 100 700 began\n2 touch 0 100 700 ended\n", error));
    Input in;
    runFrame(r, in, 1);
    EXPECT_TRUE(in.pointer().pressedThisFrame);
    // Touches count y from the bottom and the pointer from the top: 720 - 700 = 20.
    EXPECT_EQ(in.pointer().position, Vec2(100, 20));
    runFrame(r, in, 2);
    EXPECT_TRUE(in.pointer().releasedThisFrame);
}

TEST(ReplayTest, APressMayBeWrittenAfterItsReleaseWhenItsFrameIsEarlier) {
    Replay r;
    std::string error;
    // Presses and releases are paired by frame, so 4 comes before 9 whatever the line order.
    // Within one frame the written order decides, as with the space key on frame 6.
    EXPECT_TRUE(r.parse("9 mouse 1 up\n4 mouse 1 down\n6 key space down\n6 key space up\n", error)) << error;
}

TEST(ReplayTest, ABadLineIsNamedByItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 touch 0 1 2 began\nx touch", "line 2"},
        {"0 key escape down", "frame number"},
        {"1 touch 0 1 2 sideways", "sideways"},
        {"1 press 0 1 2 1", "at least 2 frames"},
        {"1 key banana down", "key"},
        {"1 dt nan", "dt"},
        {"1 jump", "unknown event"},
        // A release counts only after a press, so a lone one would do nothing.
        {"95 mouse 1 up", "line 1: releases"},
        {"1 key escape down\n2 key escape up\n3 key escape up", "line 3: releases"},
        {"5 mouse 0 down 10 10\n# written last, the release comes first\n2 mouse 0 up", "line 3: releases"},
        // Numbers out of range name the line and the value: a press this late once overflowed its end frame.
        {"1 dt 0.1\n9223372036854775800 press 0 10 10 100", "line 2: expected a frame number from 1 to 100000000, got \"9223372036854775800\""},
        {"99999999999999999999 key escape down", "got \"99999999999999999999\""},
        {"1 touch -5 10 10 began", "line 1: expected a finger id from 0 to 1073741824, got \"-5\""},
        {"1 touch 2147483648 10 10 began", "got \"2147483648\""},
        {"1 touch 0 1e30 10 began", "x position in pixels from -1000000 to 1000000, got \"1e30\""},
        {"1 press 0 10 -inf 5", "got \"-inf\""},
        {"1 press 0 10 10 5000000", "at least 2 frames) from 2 to 1000000, got \"5000000\""},
        {"1 touch 0 10 10 began 0", "tap count from 1 to 1000, got \"0\""},
        {"1 mouse 7 down", "mouse button from 0 to 2, got \"7\""},
        {"1 mouse 0 down 10 nan", "got \"nan\""},
        {"1 dt 11", "dt seconds from 0 to 10, got \"11\""},
    };
    // A fresh Replay for each case keeps a press from one script from pairing with a release in
    // the next.
    for (auto [text, expected] : cases) {
        Replay r;
        std::string error;
        EXPECT_FALSE(r.parse(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
