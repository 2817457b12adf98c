// The turning stick's relay: passes the stick's horizontal value to the aim
// pivot every frame (the object named "Camera").
#pragma once
#include "controls/JoystickCS.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class CamControl : public engine::Behaviour {
    ENGINE_CLASS(CamControl)
public:
    engine::Ref<JoystickCS> js;          // the turning stick's joystick
    engine::ObjectRef camControl;        // the aim pivot, "CamControl(Clone)"

    // Sent by the aim pivot before its first frame: the pivot exists by now.
    void Setup();
    void Update() override;
    static void describe(engine::ClassBuilder<CamControl>& c);
};
