// The two hole-play controls built in code, as a level has them: the shot
// button "Shoot" (a pad over (600, 100, 200, 100)) and the turning stick
// "Camera" (knob centre (150, 110)), with stand-ins for the ball and the aim
// pivot that record what reaches them.
#pragma once
#include "controls/CamControl.h"
#include "controls/ControlsFixture.h"
#include "controls/ControlsTestReceiver.h"
#include "controls/Shoot.h"

namespace controlstest {

class ShotAndTurnFixture : public ControlsFixture {
protected:
    ShotAndTurnFixture() {
        stick = &makeStick("Camera");
        camControl = stick->gameObject().addComponent<CamControl>();
        button = &makePad("Shoot");
        shoot = button->gameObject().addComponent<Shoot>();
    }
    // The ball and the pivot arrive after the controls and send "Setup" before their first frame.
    ControlsTestReceiver& addBall() { return addReceiver("ball(Clone)", "Shoot"); }
    ControlsTestReceiver& addPivot() { return addReceiver("CamControl(Clone)", "Camera"); }
    ControlsTestReceiver& addReceiver(const char* name, const char* control) {
        auto* r = e.objects.create(name).addComponent<ControlsTestReceiver>();
        r->setupTarget = control;
        return *r;
    }
    // A whole press of the shot button held for `frames` frames, release included.
    void press(int finger, int heldFrames) {
        frameWith({touch(finger, kButtonPoint, engine::TouchPhase::Began)});
        frames(heldFrames - 2);
        frameWith({touch(finger, kButtonPoint, engine::TouchPhase::Ended)});
    }

    static constexpr engine::Vec2 kButtonPoint{700, 150};
    static constexpr engine::Vec2 kKnobCentre{150, 110};
    JoystickCS* stick = nullptr;
    JoystickCS* button = nullptr;
    CamControl* camControl = nullptr;
    Shoot* shoot = nullptr;
};

}  // namespace controlstest
