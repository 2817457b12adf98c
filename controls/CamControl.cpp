/*
 * Looks up both ends of the relay in Setup and keeps them as handles, which Update resolves each
 * frame before it sends anything.
 */
#include "controls/CamControl.h"

#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(CamControl)

void CamControl::describe(engine::ClassBuilder<CamControl>& c) {
    c.field("js", &CamControl::js).field("camControl", &CamControl::camControl).message(scene::messages::kSetup.data(), &CamControl::Setup);
}

void CamControl::Setup() {
    js = engine::refTo(gameObject().getComponent<JoystickCS>());
    engine::GameObject* pivot = engine::find(scene::objects::kAimPivot);
    // With no pivot in the scene the handle is emptied, so an earlier one is not kept and Update
    // sends nothing.
    camControl = pivot ? pivot->ref() : engine::ObjectRef{};
}

// Every frame, so a free stick sends 0 and the aim stops turning.
void CamControl::Update() {
    const JoystickCS* joystick = js.get();
    engine::GameObject* pivot = camControl.get();
    if (joystick && pivot) engine::sendMessage(*pivot, scene::messages::kSetDeltaMouseX, joystick->position.x);
}
