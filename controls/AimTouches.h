// Desktop aiming besides the keys, as a finger on the turning stick "Camera",
// so that hole play sees nothing but touches:
//   mouse drag   a press of the mouse (finger 0) off the joysticks and the GUI
//                buttons turns the aim as it moves: across kDragPerFullTurn of
//                the screen's width per frame's worth of a stick held fully over;
//   wheel        each notch turns by kWheelTurn of such a frame (finely);
//   gamepad      the left stick past kPadDeadZone holds the stick over in proportion.
// A drag or the wheel may ask for more turning than one frame gives; the rest
// carries over to the next frames, up to kMostCarried frames' worth, so a
// quick flick loses nothing and a wild one does not turn on long after.
//
// Call once per frame after the window's events and before the recorder, which
// keeps these touches (a recording holds no wheel or stick of its own); a
// replay brings them back as touches, so replays skip this.
#pragma once
#include "controls/KeyboardTouches.h"

namespace engine {
class Engine;
}

namespace controls {

// Beside the keyboard's fingers (KeyboardTouches.h), above every real finger's id.
constexpr int kAimFingerId = (1 << 30) + 3;
static_assert(kAimFingerId != kTurnFingerId && kAimFingerId != kShotFingerId && kAimFingerId != kLeftRightFingerId &&
                  kAimFingerId != kUpDownFingerId,
              "two made-up fingers with one id lift each other");

class AimTouches {
public:
    static constexpr float kDragPerFullTurn = 0.01f;   // of the screen width
    static constexpr float kWheelTurn = 0.2f;          // of a full frame's turn, per notch
    static constexpr float kPadDeadZone = 0.2f;        // of the stick's travel
    static constexpr float kMostCarried = 20;          // full frames' turns

    void addTouches(engine::Engine& e);

private:
    void followMouse(engine::Engine& e);
    float padTurn(engine::Engine& e) const;

    bool dragging_ = false;       // finger 0's press began off the controls
    float lastX_ = 0;             // finger 0's last position, pixels
    float pending_ = 0;           // turning asked for and not given yet, in full frames
};

}  // namespace controls
