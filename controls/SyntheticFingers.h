// Helpers for the desktop's made-up fingers on the on-screen controls (keys,
// mouse drags, the wheel and gamepads): find a control ready to take a finger,
// where a finger takes it at rest, and how far a drag turns it fully.
#pragma once
#include <optional>
#include <string_view>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class Engine;
}
class JoystickCS;

namespace controls {

// The finger with this id that is still down from the last frame, if any.
std::optional<engine::Touch> heldFinger(const engine::Input& in, int fingerId);
// The joystick on the named control, once it has set itself up and is in play.
const JoystickCS* readyJoystick(engine::Engine& e, std::string_view objectName);
// The middle of a rectangle: where a made-up finger presses a pad.
engine::Vec2 centre(const engine::Rect& r);
// Where a finger takes the joystick at rest: the middle of its pad or knob.
engine::Vec2 restCentre(const JoystickCS& js);
// A drag this far from the rest centre reads 1 (pixels).
float fullDeflection(const JoystickCS& js);
// A drag this far from the rest centre reads exactly 1, before the dead zone (pixels).
float unitDeflection(const JoystickCS& js);
// How far from the rest centre a finger puts the joystick so that it reads
// `value` (-1..1) after its dead zone (pixels, signed).
float offsetReading(const JoystickCS& js, float value);
void setFinger(engine::Input& in, int fingerId, engine::Vec2 p, engine::TouchPhase phase);
void liftFinger(engine::Input& in, const std::optional<engine::Touch>& finger);

}  // namespace controls
