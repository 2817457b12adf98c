/*
 * Finds a made-up finger or a usable joystick, works out where on it to press, and writes the
 * touch into Input. Nothing is kept here between calls: a caller fetches its finger with
 * heldFinger, then begins, moves or lifts it. The geometry functions take a joystick by reference,
 * so readyJoystick's null result has to be handled first.
 */
#include "controls/SyntheticFingers.h"

#include <algorithm>
#include <cmath>

#include "controls/JoystickCS.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace controls {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

std::optional<Touch> heldFinger(const Input& in, int fingerId) {
    for (const Touch& t : in.heldFingers())
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}

const JoystickCS* readyJoystick(engine::Engine& e, std::string_view objectName) {
    engine::GameObject* o = e.objects.find(objectName);
    const JoystickCS* js = o ? o->getComponent<JoystickCS>() : nullptr;
    // A joystick that fails any of these tests counts as absent, so callers handle one null case.
    return js && js->started() && js->isActiveAndEnabled() && js->gui.get() ? js : nullptr;
}

Vec2 centre(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

Vec2 restCentre(const JoystickCS& js) { return centre(js.touchPad ? js.touchZone : js.defaultRect); }

// Half a pad, or a whole knob (beyond the half knob at which the knob meets
// its box, so it surely clamps).
float fullDeflection(const JoystickCS& js) { return js.touchPad ? js.touchZone.width * 0.5f : js.defaultRect.width; }

float unitDeflection(const JoystickCS& js) { return (js.touchPad ? js.touchZone.width : js.defaultRect.width) * 0.5f; }

// With a dead zone of 0.2, normalising, on a pad 200 pixels wide, -0.5 gives a knob of 0.2 + 0.8 *
// 0.5 = 0.6, so -60 pixels.
float offsetReading(const JoystickCS& js, float value) {
    const float magnitude = std::min(std::abs(value), 1.0f);
    if (magnitude == 0) return 0;
    const float zone = std::clamp(js.deadZone.x, 0.0f, 0.99f);
    // A normalising joystick reads (knob - zone) / (1 - zone); a plain one reads the knob.
    const float knob = js.normalize ? zone + (1 - zone) * magnitude : magnitude;
    return std::copysign(knob * unitDeflection(js), value);
}

void setFinger(Input& in, int fingerId, Vec2 p, TouchPhase phase) {
    Touch t;
    t.fingerId = fingerId;
    t.position = p;
    t.phase = phase;
    t.tapCount = 1;
    in.setTouch(t);
}

// Ends the touch where it last was, so lifting adds no drag; without a finger it does nothing.
void liftFinger(Input& in, const std::optional<Touch>& finger) {
    if (finger) setFinger(in, finger->fingerId, finger->position, TouchPhase::Ended);
}

}  // namespace controls
