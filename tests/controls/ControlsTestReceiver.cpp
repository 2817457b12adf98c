/*
 * Describes a test component to the engine, so that its fields and message handlers are known by
 * name, and has it send the set-up message as it starts.
 */
#include "controls/ControlsTestReceiver.h"

#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Object.h"

ENGINE_REGISTER(ControlsTestReceiver)

void ControlsTestReceiver::describe(engine::ClassBuilder<ControlsTestReceiver>& c) {
    c.field("setupTarget", &ControlsTestReceiver::setupTarget)
        .field("clicks", &ControlsTestReceiver::clicks)
        .field("deltas", &ControlsTestReceiver::deltas)
        .message("Click", &ControlsTestReceiver::Click)
        .message("SetDeltaMouseX", &ControlsTestReceiver::SetDeltaMouseX);
}

// An empty name, or one that matches no object, sends nothing and reports nothing.
void ControlsTestReceiver::Start() {
    if (setupTarget.empty()) return;
    if (engine::GameObject* control = engine::find(setupTarget)) engine::sendMessage(*control, "Setup");
}
