#include "controls/Shoot.h"

#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(Shoot)

void Shoot::describe(engine::ClassBuilder<Shoot>& c) {
    c.field("js", &Shoot::js)
        .field("inputControl", &Shoot::inputControl)
        .field("clicked", &Shoot::clicked)
        .message(scene::messages::kSetup.data(), &Shoot::Setup);
}

void Shoot::Setup() {
    js = engine::refTo(gameObject().getComponent<JoystickCS>());
    engine::GameObject* ball = engine::find(scene::objects::kBall);
    inputControl = ball ? ball->ref() : engine::ObjectRef{};
}

// A press is a run of frames with a tap count; the first frame of the run
// clicks, and the first frame without one re-arms the button.
void Shoot::Update() {
    const JoystickCS* joystick = js.get();
    if (!joystick) return;  // no "Setup" yet
    engine::GameObject* ball = inputControl.get();
    if (ball && joystick->tapCount > 0 && !clicked) {
        engine::sendMessage(*ball, scene::messages::kClick);
        clicked = true;
    }
    if (joystick->tapCount == 0) clicked = false;
}
