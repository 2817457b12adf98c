// The shot button sends the ball one "Click" per press.
#include <gtest/gtest.h>

#include "controls/ShotAndTurnFixture.h"
#include "engine/Lookups.h"
#include "engine/Messages.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

using ShootTest = controlstest::ShotAndTurnFixture;

TEST_F(ShootTest, SetupTakesTheJoystickAndTheBall) {
    addBall();
    // The ball's receiver sends "Setup" during this frame; until then the shot control holds
    // neither the joystick nor the ball.
    frames(1);
    EXPECT_EQ(shoot->js.get(), button);
    EXPECT_EQ(shoot->inputControl.get(), engine::find("ball(Clone)"));
}

TEST_F(ShootTest, PressHeldForSecondsSendsOneClick) {
    ControlsTestReceiver& ball = addBall();
    frames(1);
    // The 300 frames include both ends: one landing frame, 298 held and one lifting.
    press(1, 300);
    frames(1);
    EXPECT_EQ(ball.clicks, 1);
    EXPECT_FALSE(shoot->clicked) << "re-armed on the first frame without a tap";
}

// The button re-arms only on a frame with no tap, so two presses need a free frame between them.
TEST_F(ShootTest, PressesSeparatedByAFreeFrameClickEachTime) {
    struct Case { int freeFrames; int clicks; };
    // With 0 free frames the second press begins right after the first one's lifting frame, so the
    // two count as one click; a single free frame is enough for 2.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{10, 2}}) {
        ControlsTestReceiver& ball = addBall();
        frames(1);
        press(1, 5);
        frames(c.freeFrames);
        press(1, 5);
        frames(2);
        EXPECT_EQ(ball.clicks, c.clicks) << c.freeFrames << " free frames between the presses";
        // The ball is found by name, so the old one must go before the next round makes another.
        // The frame after it is also free of taps.
        engine::destroy(ball.gameObject());
        frames(1);
    }
}

TEST_F(ShootTest, NothingIsSentBeforeSetupOrWithoutABall) {
    frames(1);
    press(1, 3);
    EXPECT_EQ(shoot->js.get(), nullptr);
    // With no ball around to send it, "Setup" is sent by hand and finds nothing to aim its clicks
    // at.
    engine::sendMessage(shoot->gameObject(), "Setup");
    press(1, 3);
    EXPECT_FALSE(shoot->inputControl);
    EXPECT_EQ(errorCount(), 0) << "silent until a ball exists";
    ControlsTestReceiver& ball = addBall();  // a later "Setup" finds it
    frames(2);
    press(1, 3);
    EXPECT_EQ(ball.clicks, 1);
}

TEST_F(ShootTest, FallsSilentWhenTheBallIsGone) {
    ControlsTestReceiver& ball = addBall();
    frames(1);
    // The ball goes after setup, so the control is left with a reference that must now read as
    // empty.
    engine::destroy(ball.gameObject());
    frames(1);
    press(1, 3);
    EXPECT_EQ(errorCount(), 0) << "no message to a destroyed ball";
}

TEST_F(ShootTest, SecondFingerOnTheButtonClicksWithoutDisturbingTheTurn) {
    ControlsTestReceiver& ball = addBall();
    addPivot();
    frames(1);
    frameWith({touch(1, kKnobCentre, TouchPhase::Began)});
    // Moving 80 to the right brings the stick to its edge, a value that a disturbed turn would
    // lose.
    frameWith({touch(1, kKnobCentre + Vec2{80, 0}, TouchPhase::Moved)});
    ASSERT_FLOAT_EQ(stick->position.x, 1);
    press(2, 4);
    EXPECT_EQ(ball.clicks, 1);
    EXPECT_EQ(stick->lastFingerId, 1);
    EXPECT_FLOAT_EQ(stick->position.x, 1);
}

TEST_F(ShootTest, FingerSlidingOntoTheButtonFromTheStickCountsAsAPress) {
    ControlsTestReceiver& ball = addBall();
    frames(1);
    frameWith({touch(1, kKnobCentre, TouchPhase::Began)});
    // The finger never begins on the button, it only moves there, and the stick returns to its
    // middle once the finger has left.
    frameWith({touch(1, kButtonPoint, TouchPhase::Moved)});
    EXPECT_EQ(ball.clicks, 1);
    EXPECT_EQ(stick->position, (Vec2{0, 0}));
}

}  // namespace
