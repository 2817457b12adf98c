// The shot button's relay: sends the ball "Click" once per press of the
// joystick on the same object (the object named "Shoot").
#pragma once
#include "controls/JoystickCS.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class Shoot : public engine::Behaviour {
    ENGINE_CLASS(Shoot)
public:
    engine::Ref<JoystickCS> js;          // the shot button's joystick
    engine::ObjectRef inputControl;      // the ball, "ball(Clone)"
    bool clicked = false;                // a "Click" went out for the current press

    // Sent by the ball before its first frame: the ball exists by now.
    void Setup();
    void Update() override;
    static void describe(engine::ClassBuilder<Shoot>& c);
};
