#include "controls/AimTouches.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/JoystickCS.h"
#include "controls/SyntheticFingers.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "hole/SceneNames.h"

namespace controls {

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

const Touch* mouseFinger(const engine::Input& in) {
    for (const Touch& t : in.touches())
        if (t.fingerId == 0) return &t;
    return nullptr;
}

// Whether a press here is meant for a joystick or a GUI button (the last GUI
// pass's, in GUI pixels from the top-left).
bool onAControl(const engine::Engine& e, Vec2 p) {
    for (const engine::Ref<JoystickCS>& ref : JoystickCS::joysticks) {
        const JoystickCS* js = ref.get();
        const engine::ImageElement* image = js ? js->gui.get() : nullptr;
        if (!image || !js->isActiveAndEnabled()) continue;
        if (js->touchPad ? js->touchZone.contains(p) : image->hitTest(p)) return true;
    }
    const Vec2 g{p.x, float(e.app.screenHeight) - p.y};
    for (const engine::GuiDrawCommand& c : e.gui.drawList())
        if (c.kind == engine::GuiDrawKind::Button && c.rect.contains(g)) return true;
    return false;
}

}  // namespace

void AimTouches::followMouse(engine::Engine& e) {
    const Touch* mouse = mouseFinger(e.input);
    if (!mouse) return;
    if (mouse->phase == TouchPhase::Began) {
        dragging_ = !onAControl(e, mouse->position);
        lastX_ = mouse->position.x;
        return;
    }
    if (!dragging_) return;
    const float width = std::max(1.0f, float(e.app.screenWidth) * kDragPerFullTurn);
    pending_ = std::clamp(pending_ + (mouse->position.x - lastX_) / width, -kMostCarried, kMostCarried);
    lastX_ = mouse->position.x;
    if (mouse->phase == TouchPhase::Ended || mouse->phase == TouchPhase::Canceled) dragging_ = false;
}

float AimTouches::padTurn(engine::Engine& e) const {
    const float x = e.input.padStick().x;
    const float beyond = (std::abs(x) - kPadDeadZone) / (1 - kPadDeadZone);
    return beyond > 0 ? std::copysign(std::min(beyond, 1.0f), x) : 0.0f;
}

void AimTouches::addTouches(engine::Engine& e) {
    engine::Input& in = e.input;
    followMouse(e);
    pending_ = std::clamp(pending_ + in.wheelSteps() * kWheelTurn, -kMostCarried, kMostCarried);
    const std::optional<Touch> finger = heldFinger(in, kAimFingerId);
    const JoystickCS* stick = readyJoystick(e, scene::objects::kTurningStick);
    const float pad = padTurn(e);
    if (!stick) pending_ = 0;   // nothing to turn: a drag in the menus turns nothing later
    if (!stick || (!dragging_ && pending_ == 0 && pad == 0)) return liftFinger(in, finger);
    const Vec2 rest = restCentre(*stick);
    // Down on the knob first, so the stick takes the finger.
    if (!finger) return setFinger(in, kAimFingerId, rest, TouchPhase::Began);
    const float given = std::clamp(pending_, -1.0f, 1.0f);
    pending_ -= given;
    // Small leftovers of float sums would hold the finger down for ever.
    if (std::abs(pending_) < 1e-4f) pending_ = 0;
    const Vec2 target{rest.x + offsetReading(*stick, std::clamp(given + pad, -1.0f, 1.0f)), rest.y};
    if (finger->position != target) setFinger(in, kAimFingerId, target, TouchPhase::Moved);
}

}  // namespace controls
