// Desktop aiming besides the keys becomes a finger on the turning stick: a
// mouse drag off the controls turns the aim by how far it moves, the wheel
// turns it finely, a gamepad's left stick holds it over in proportion.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "controls/AimTouches.h"
#include "controls/ShotAndTurnFixture.h"
#include "engine/Gui.h"

namespace {

using controls::AimTouches;
using engine::TouchPhase;
using engine::Vec2;

// A GUI button where a level's reload button would be, (800, 20, 100, 50) from the top-left.
class AimTestButton : public engine::Behaviour {
    ENGINE_CLASS(AimTestButton)
public:
    void OnGUI() override { engine::gui().button({800, 20, 100, 50}, "Reload"); }
    static void describe(engine::ClassBuilder<AimTestButton>&) {}
};
ENGINE_REGISTER(AimTestButton)

class AimTouchesTest : public controlstest::ShotAndTurnFixture {
protected:
    AimTouchesTest() {
        // As the level's turning stick has it.
        stick->deadZone = {0.1f, 0};
        stick->normalize = true;
        e.objects.create("Reload button").addComponent<AimTestButton>();
        pivot = &addPivot();
        aimFrame();   // the controls set themselves up, as in a level in play
    }
    // One frame as the game gathers it: the window's input, then the aim's finger.
    void aimFrame(const std::function<void(engine::Input&)>& window = {}) {
        e.input.beginFrame();
        if (window) window(e.input);
        aim.addTouches(e);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
    }
    void mouse(Vec2 p, TouchPhase phase) {
        aimFrame([&](engine::Input& in) { in.setTouch(touch(0, p, phase)); });
    }
    void idleFrames(int n) {
        for (int i = 0; i < n; ++i) aimFrame();
    }
    float turned() const { return std::accumulate(pivot->deltas.begin(), pivot->deltas.end(), 0.0f); }
    float largestTurn() const {
        float m = 0;
        for (float d : pivot->deltas) m = std::max(m, std::abs(d));
        return m;
    }

    AimTouches aim;
    ControlsTestReceiver* pivot = nullptr;
};

// 1000 px wide: a full frame's turn for every 10 px of drag.
TEST_F(AimTouchesTest, ADragOffTheControlsTurnsTheAimByHowFarTheMouseMoves) {
    struct Case {
        float dx;
        float turn;
    };
    // A wild flick turns at most kMostCarried frames' worth.
    for (Case c : {Case{5, 0.5f}, Case{-5, -0.5f}, Case{35, 3.5f}, Case{-120, -12}, Case{400, AimTouches::kMostCarried}}) {
        SCOPED_TRACE(c.dx);
        aimFrame();
        mouse({500, 400}, TouchPhase::Began);
        pivot->deltas.clear();
        mouse({500 + c.dx, 400}, TouchPhase::Moved);
        idleFrames(30);   // a fast drag's turning carries over, a frame's worth at a time
        EXPECT_NEAR(turned(), c.turn, 1e-3f);
        EXPECT_LE(largestTurn(), 1.0f + 1e-5f);
        EXPECT_EQ(stick->lastFingerId, controls::kAimFingerId);
        mouse({500 + c.dx, 400}, TouchPhase::Ended);
        aimFrame();
        EXPECT_FLOAT_EQ(stick->position.x, 0) << "let go with the mouse";
    }
}

TEST_F(AimTouchesTest, APressOnAControlIsTheControlsAndTurnsNothingAsItMoves) {
    struct Case {
        const char* what;
        Vec2 at;
    };
    // Touch coordinates: the GUI button's (800, 20) from the top-left is y 580 from the bottom.
    const Case cases[] = {{"the shot button", kButtonPoint}, {"a GUI button", {850, 555}}, {"the stick", kKnobCentre}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        aimFrame();
        mouse(c.at, TouchPhase::Began);
        mouse({c.at.x + 3, c.at.y}, TouchPhase::Moved);
        idleFrames(3);
        EXPECT_NE(stick->lastFingerId, controls::kAimFingerId);
        mouse({c.at.x + 3, c.at.y}, TouchPhase::Ended);
        idleFrames(2);
    }
}

TEST_F(AimTouchesTest, EachWheelNotchTurnsAFifthOfAFrame) {
    for (float notches : {1.0f, -3.0f, 12.0f}) {
        SCOPED_TRACE(notches);
        pivot->deltas.clear();
        aimFrame([&](engine::Input& in) { in.addWheelSteps(notches); });
        idleFrames(6);
        EXPECT_NEAR(turned(), notches * AimTouches::kWheelTurn, 1e-3f);
        EXPECT_LE(largestTurn(), 1.0f + 1e-5f);
        idleFrames(1);
        EXPECT_FLOAT_EQ(stick->position.x, 0) << "the finger is lifted once the notches are turned";
    }
}

TEST_F(AimTouchesTest, ThePadsLeftStickHoldsTheAimOverInProportion) {
    struct Case {
        float stickX;
        float turn;   // each frame
    };
    for (Case c : {Case{0.6f, 0.5f}, Case{-1, -1}, Case{0.15f, 0}}) {
        SCOPED_TRACE(c.stickX);
        aimFrame([&](engine::Input& in) { in.setPadStick({c.stickX, 0}); });
        pivot->deltas.clear();
        idleFrames(10);
        ASSERT_EQ(pivot->deltas.size(), 10u);
        for (float d : pivot->deltas) EXPECT_NEAR(d, c.turn, 1e-4f);
        aimFrame([&](engine::Input& in) { in.setPadStick({0, 0}); });
        aimFrame();
        EXPECT_FLOAT_EQ(stick->position.x, 0) << "the stick let go";
    }
}

}  // namespace
