#include "controls/KeyboardTouches.h"

#include "controls/JoystickCS.h"
#include "controls/SyntheticFingers.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "hole/SceneNames.h"

namespace controls {

namespace {

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// A key counts from the frame it goes down, even if it comes up in that same frame.
bool pressed(const Input& in, Key k) { return in.keyHeld(k) || in.keyDown(k); }

void turnFinger(engine::Engine& e) {
    Input& in = e.input;
    const bool left = pressed(in, Key::Left) || pressed(in, Key::A);
    const bool right = pressed(in, Key::Right) || pressed(in, Key::D);
    const std::optional<Touch> finger = heldFinger(in, kTurnFingerId);
    const JoystickCS* stick = readyJoystick(e, scene::objects::kTurningStick);
    if (!stick || (!left && !right)) return liftFinger(in, finger);
    const Vec2 rest = restCentre(*stick);
    // Down on the knob first, so the stick takes the finger; then off to the edge.
    if (!finger) return setFinger(in, kTurnFingerId, rest, TouchPhase::Began);
    const float direction = float(right) - float(left);
    const Vec2 target{rest.x + direction * fullDeflection(*stick), rest.y};
    if (finger->position != target) setFinger(in, kTurnFingerId, target, TouchPhase::Moved);
}

void shotFinger(engine::Engine& e) {
    Input& in = e.input;
    const std::optional<Touch> finger = heldFinger(in, kShotFingerId);
    const JoystickCS* button = readyJoystick(e, scene::objects::kShotButton);
    if (!button || !pressed(in, Key::Space)) return liftFinger(in, finger);
    // A new press waits for the button to show a frame without a tap (its
    // tap count is last frame's), or the shot would not see a second press.
    if (!finger && button->tapCount == 0) setFinger(in, kShotFingerId, restCentre(*button), TouchPhase::Began);
}

}  // namespace

void addKeyboardTouches(engine::Engine& e) {
    turnFinger(e);
    shotFinger(e);
}

}  // namespace controls
