// The turning relay passes the stick's horizontal value to the aim pivot.
#include <gtest/gtest.h>

#include "controls/ShotAndTurnFixture.h"
#include "engine/Lookups.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

using CamControlTest = controlstest::ShotAndTurnFixture;

TEST_F(CamControlTest, StickHeldFullyRightTurnsEveryFrameAndStopsOnRelease) {
    ControlsTestReceiver& pivot = addPivot();
    frames(1);
    EXPECT_EQ(camControl->camControl.get(), &pivot.gameObject());
    frameWith({touch(1, kKnobCentre + Vec2{10, 0}, TouchPhase::Began)});
    // The drag of 400 goes far past the knob's travel, so the value must stop at 1 instead of
    // growing with the distance.
    frameWith({touch(1, kKnobCentre + Vec2{400, 0}, TouchPhase::Moved)});
    // Drops the values sent during set-up and the press, so that index 0 is the first of the 60
    // held frames.
    pivot.deltas.clear();
    frames(60);
    ASSERT_EQ(pivot.deltas.size(), 60u);
    for (float d : pivot.deltas) EXPECT_FLOAT_EQ(d, 1);
    frameWith({touch(1, kKnobCentre + Vec2{400, 0}, TouchPhase::Ended)});
    frames(1);
    // The 60 held frames, the release frame and one more make 62, so indexes 60 and 61 are the two
    // frames at zero.
    ASSERT_EQ(pivot.deltas.size(), 62u);
    EXPECT_FLOAT_EQ(pivot.deltas[60], 0) << "the frame of the release";
    EXPECT_FLOAT_EQ(pivot.deltas[61], 0);
}

TEST_F(CamControlTest, SendsTheStickValueAsItIs) {
    ControlsTestReceiver& pivot = addPivot();
    frames(1);
    frameWith({touch(1, kKnobCentre, TouchPhase::Began)});
    frameWith({touch(1, kKnobCentre + Vec2{-20, 0}, TouchPhase::Moved)});
    ASSERT_FALSE(pivot.deltas.empty());
    // A drag of 20 to the left over a half range of 50 gives -20 / 50 = -0.4, passed on with its
    // sign and size unchanged.
    EXPECT_NEAR(pivot.deltas.back(), -0.4f, 1e-5f);
}

TEST_F(CamControlTest, SilentBeforeSetupAndOnceThePivotIsGone) {
    frames(3);
    EXPECT_EQ(errorCount(), 0);
    ControlsTestReceiver& pivot = addPivot();
    frames(2);
    EXPECT_EQ(pivot.deltas.size(), 2u) << "from the frame of its Setup on";
    // The reference dangles once the object is destroyed, so from here on the test looks at the
    // error count alone.
    engine::destroy(pivot.gameObject());
    frames(2);
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
