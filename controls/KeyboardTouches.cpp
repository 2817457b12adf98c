#include "controls/KeyboardTouches.h"

#include "controls/JoystickCS.h"
#include "controls/LeftRight.h"
#include "controls/SyntheticFingers.h"
#include "controls/UpDown.h"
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
    // Keys first: the stick is looked up by name, and most frames hold no key.
    if (!left && !right) return liftFinger(in, finger);
    const JoystickCS* stick = readyJoystick(e, scene::objects::kTurningStick);
    if (!stick) return liftFinger(in, finger);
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
    if (!pressed(in, Key::Space)) return liftFinger(in, finger);
    const JoystickCS* button = readyJoystick(e, scene::objects::kShotButton);
    if (!button) return liftFinger(in, finger);
    // A new press waits for the button to show a frame without a tap (its
    // tap count is last frame's), or the shot would not see a second press.
    if (!finger && button->tapCount == 0) setFinger(in, kShotFingerId, restCentre(*button), TouchPhase::Began);
}

// A finger held on the first or second pad of a pair while its keys are
// down, moved across when the keys change; lifted with neither or both.
void padFinger(Input& in, int fingerId, const PadPair* pads, const engine::Rect& first, const engine::Rect& second, bool onFirst,
               bool onSecond) {
    const std::optional<Touch> finger = heldFinger(in, fingerId);
    if (!pads || !pads->started() || !pads->isActiveAndEnabled() || onFirst == onSecond) return liftFinger(in, finger);
    const Vec2 target = centre(onFirst ? first : second);
    if (!finger) setFinger(in, fingerId, target, TouchPhase::Began);
    else if (finger->position != target) setFinger(in, fingerId, target, TouchPhase::Moved);
}

// The pads are looked up (a scan of the scene) only while one of a pair's keys
// is down without the other: with neither or both the finger lifts anyway.
void padFingers(engine::Engine& e) {
    Input& in = e.input;
    const bool left = pressed(in, Key::Left) || pressed(in, Key::A), right = pressed(in, Key::Right) || pressed(in, Key::D);
    const LeftRight* steer = left != right ? e.objects.findOfClass<LeftRight>() : nullptr;
    padFinger(in, kLeftRightFingerId, steer, steer ? steer->rLeft : engine::Rect{}, steer ? steer->rRight : engine::Rect{}, left, right);
    const bool up = pressed(in, Key::Up) || pressed(in, Key::W), down = pressed(in, Key::Down) || pressed(in, Key::S);
    const UpDown* pedal = up != down ? e.objects.findOfClass<UpDown>() : nullptr;
    padFinger(in, kUpDownFingerId, pedal, pedal ? pedal->rUp : engine::Rect{}, pedal ? pedal->rDown : engine::Rect{}, up, down);
}

}  // namespace

void addKeyboardTouches(engine::Engine& e) {
    turnFinger(e);
    shotFinger(e);
    padFingers(e);
}

}  // namespace controls
