// Desktop keys turn into touches on the on-screen controls.
#include <gtest/gtest.h>

#include <initializer_list>

#include "controls/KeyboardTouches.h"
#include "controls/LeftRight.h"
#include "controls/UpDown.h"
#include "controls/ShotAndTurnFixture.h"
#include "engine/Lookups.h"
#include "support/EngineFixture.h"

using engine::Key;

namespace {

// One frame as the game gathers it: the keys that change, then the helper.
void keyFrameOf(engine::Engine& e, std::initializer_list<std::pair<Key, bool>> changes) {
    // The order matters: key changes go in after the frame opens, the helper then turns them into
    // touches, and both must be in before the frame's input is closed and the engine runs on it.
    e.input.beginFrame();
    // Changes apply in list order, so one key may appear twice: Space down and then up is a whole
    // tap inside a single frame.
    for (auto [k, down] : changes) e.input.setKey(k, down);
    controls::addKeyboardTouches(e);
    e.input.endFrame(float(e.app.screenHeight));
    e.runFrame(1.0f / 60);
}

class KeyboardTouchesTest : public controlstest::ShotAndTurnFixture {
protected:
    // With no changes listed, keys keep their state, so a key pressed once stays held through
    // later frames until a change lets it go.
    void keyFrame(std::initializer_list<std::pair<Key, bool>> changes = {}) { keyFrameOf(e, changes); }
    void keyFrames(int n) {
        for (int i = 0; i < n; ++i) keyFrame();
    }
    bool fingerDown(int id) const {
        for (const engine::Touch& t : e.input.heldFingers())
            if (t.fingerId == id) return true;
        return false;
    }
};

TEST_F(KeyboardTouchesTest, TurnKeysHoldTheStickAtItsEdge) {
    // The controls set themselves up in their first frame and take no touches in it, so an idle
    // frame goes by before the first key.
    keyFrame();
    struct Case { Key key; float value; };
    for (Case c : {Case{Key::Right, 1}, Case{Key::D, 1}, Case{Key::Left, -1}, Case{Key::A, -1}}) {
        // The press frame only puts the finger on the knob. The stick's value is read after more
        // frames, once the finger has moved to the edge.
        keyFrame({{c.key, true}});
        EXPECT_EQ(stick->lastFingerId, controls::kTurnFingerId) << keyName(c.key) << ": the finger lands on the knob";
        keyFrames(3);
        EXPECT_FLOAT_EQ(stick->position.x, c.value) << keyName(c.key);
        // The finger must be gone and the stick centred in the release frame itself, which also
        // gives the next key a clean start.
        keyFrame({{c.key, false}});
        EXPECT_FALSE(fingerDown(controls::kTurnFingerId)) << keyName(c.key);
        EXPECT_FLOAT_EQ(stick->position.x, 0) << keyName(c.key);
    }
}

TEST_F(KeyboardTouchesTest, BothTurnKeysHoldTheKnobInTheMiddle) {
    keyFrame({{Key::Left, true}, {Key::Right, true}});
    keyFrames(2);
    // A stick with no finger reads 0 as well, so the finger id is what shows that a touch was made
    // and the two directions cancelled.
    EXPECT_EQ(stick->lastFingerId, controls::kTurnFingerId);
    EXPECT_FLOAT_EQ(stick->position.x, 0);
}

TEST_F(KeyboardTouchesTest, HeldRightTurnsThePivotEveryFrame) {
    ControlsTestReceiver& pivot = addPivot();
    keyFrame();
    keyFrame({{Key::Right, true}});
    // The landing frame's delta is dropped because the finger is still on the knob's middle then.
    // The 60 frames after it must each deliver a full 1.
    pivot.deltas.clear();
    keyFrames(60);
    ASSERT_EQ(pivot.deltas.size(), 60u);
    for (float d : pivot.deltas) EXPECT_FLOAT_EQ(d, 1);
}

TEST_F(KeyboardTouchesTest, SpaceIsOneClickPerPressHoweverLongItIsHeld) {
    ControlsTestReceiver& ball = addBall();
    keyFrame();
    keyFrame({{Key::Space, true}});
    EXPECT_EQ(button->lastFingerId, controls::kShotFingerId);
    keyFrames(200);
    keyFrame({{Key::Space, false}});
    // Two more frames after the release would let a late second click show up in the count.
    keyFrames(2);
    EXPECT_EQ(ball.clicks, 1);
    EXPECT_FALSE(fingerDown(controls::kShotFingerId));
}

TEST_F(KeyboardTouchesTest, SpaceTappedWithinOneFrameStillClicks) {
    ControlsTestReceiver& ball = addBall();
    keyFrame();
    // The key is already up again when the helper runs, so the tap must be noticed from the press
    // and not from the key's held state.
    keyFrame({{Key::Space, true}, {Key::Space, false}});
    keyFrames(3);
    EXPECT_EQ(ball.clicks, 1);
    EXPECT_FALSE(fingerDown(controls::kShotFingerId));
}

TEST_F(KeyboardTouchesTest, SpacePressedAgainRightAfterReleaseWaitsForTheButtonAndClicks) {
    ControlsTestReceiver& ball = addBall();
    keyFrame();
    keyFrame({{Key::Space, true}});
    keyFrame({{Key::Space, false}});
    // Press, release and press fall on consecutive frames. The shot button needs a frame without a
    // tap to re-arm, so the second touch is held back one frame and clicks afterwards, making 2.
    keyFrame({{Key::Space, true}});
    EXPECT_FALSE(fingerDown(controls::kShotFingerId)) << "the button has not shown a free frame yet";
    keyFrames(2);
    EXPECT_EQ(ball.clicks, 2);
}

TEST_F(KeyboardTouchesTest, TurningAndShootingTogether) {
    ControlsTestReceiver& ball = addBall();
    keyFrame();
    keyFrame({{Key::Right, true}});
    keyFrames(2);
    // Right is still held here, so the stick and the button each have their own finger at once,
    // told apart by id.
    keyFrame({{Key::Space, true}});
    keyFrames(2);
    EXPECT_EQ(ball.clicks, 1);
    EXPECT_FLOAT_EQ(stick->position.x, 1);
}

TEST_F(KeyboardTouchesTest, NoTouchesWithoutControlsAndTheFingerLiftsWhenTheyGo) {
    keyFrame({{Key::Right, true}, {Key::Space, true}});
    EXPECT_TRUE(e.input.touches().empty()) << "the controls set themselves up in this first frame";
    keyFrames(2);
    ASSERT_TRUE(fingerDown(controls::kTurnFingerId));
    ASSERT_TRUE(fingerDown(controls::kShotFingerId));
    // Neither key is let go, so the fingers can lift only because their controls are gone.
    engine::destroy(stick->gameObject());
    engine::destroy(button->gameObject());
    keyFrames(2);
    EXPECT_FALSE(fingerDown(controls::kTurnFingerId));
    EXPECT_FALSE(fingerDown(controls::kShotFingerId));
}

TEST_F(KeyboardTouchesTest, EscapeMakesNoTouch) {
    keyFrame();
    keyFrame({{Key::Escape, true}});
    EXPECT_TRUE(e.input.touches().empty());
    // The key itself still reaches the input for other code to read.
    EXPECT_TRUE(e.input.keyDown(Key::Escape));
}


// The coin run's car steers by the direction pads: its keys hold a finger on them.
class KeyboardPadsTest : public testsupport::EngineFixture {
protected:
    // The pads sit far apart, x 0.03 against 0.87 with a width of 0.1, so a finger on one cannot
    // also press the other.
    KeyboardPadsTest() {
        wheel = e.objects.create("Wheel Pads").addComponent<LeftRight>();
        wheel->x = 0.03f;
        wheel->width = 0.1f;
        pedal = e.objects.create("Pedal Pads").addComponent<UpDown>();
        pedal->x = 0.87f;
        pedal->width = 0.1f;
    }
    void keyFrame(std::initializer_list<std::pair<Key, bool>> changes = {}) { keyFrameOf(e, changes); }
    // Both components belong to objects created in the engine; these are plain pointers that do
    // not own them.
    LeftRight* wheel = nullptr;
    UpDown* pedal = nullptr;
};

TEST_F(KeyboardPadsTest, ArrowsAndWasdHoldTheirPadsAndBothOfAPairHoldNeither) {
    keyFrame();
    struct Case {
        Key key;
        float wheelInput, pedalInput;
    };
    // Each key expects 0 from the other control, so a key that pressed the wrong pad as well would
    // fail.
    for (Case c : {Case{Key::Left, -1, 0}, Case{Key::A, -1, 0}, Case{Key::Right, 1, 0}, Case{Key::D, 1, 0}, Case{Key::Up, 0, 1},
                   Case{Key::W, 0, 1}, Case{Key::Down, 0, -1}, Case{Key::S, 0, -1}}) {
        keyFrame({{c.key, true}});
        keyFrame();
        EXPECT_EQ(wheel->input, c.wheelInput) << keyName(c.key);
        EXPECT_EQ(pedal->input, c.pedalInput) << keyName(c.key);
        keyFrame({{c.key, false}});
        keyFrame();
        EXPECT_EQ(wheel->input, 0) << keyName(c.key) << " let go";
        EXPECT_EQ(pedal->input, 0) << keyName(c.key) << " let go";
    }
    // Cancelling works pair by pair: Up and Down leave the pedal at 0 while Left on its own still
    // holds the wheel at -1.
    keyFrame({{Key::Up, true}, {Key::Down, true}, {Key::Left, true}});
    keyFrame();
    EXPECT_EQ(pedal->input, 0);
    EXPECT_EQ(wheel->input, -1);
}

}  // namespace
