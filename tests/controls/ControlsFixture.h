// A running engine on a 1000 x 600 screen (the authored width, so rectangles
// read as written) with the joystick registry emptied, plus helpers that build
// joysticks in code and drive frames of touches.
#pragma once
#include <initializer_list>
#include <string>

#include "controls/JoystickCS.h"
#include "engine/ImageElement.h"
#include "engine/Object.h"
#include "support/EngineFixture.h"

namespace controlstest {

class ControlsFixture : public testsupport::EngineFixture {
protected:
    ControlsFixture() {
        // Class-wide values outlive engines; a stale handle must not reach this one.
        JoystickCS::joysticks.clear();
        JoystickCS::enumeratedJoysticks = false;
        e.app.screenWidth = 1000;
        e.app.screenHeight = 600;
    }

    struct NewJoystick {
        std::string name;
        engine::Vec3 anchor{0, 0, 0};      // screen fractions, z depth
        engine::Rect inset;                // authored pixels
        bool pad = false;
        engine::Rect touchZone;            // pad mode without a texture
        const char* texture = nullptr;
        bool useY = false;
    };

    JoystickCS& makeJoystick(const NewJoystick& s) {
        engine::GameObject& o = e.objects.create(s.name);
        o.transform().localPosition = s.anchor;
        auto* image = o.addComponent<engine::ImageElement>();
        image->pixelInset = s.inset;
        if (s.texture) image->texture = e.resources.load<engine::Texture>(s.texture);
        auto* js = o.addComponent<JoystickCS>();
        js->touchPad = s.pad;
        js->touchZone = s.touchZone;
        js->useY = s.useY;
        return *js;
    }
    // A stick whose rest rectangle is (100, 60, 100, 100): knob centre (150, 110),
    // the knob's corner may move over x 50..150.
    JoystickCS& makeStick(const std::string& name = "Stick", bool useY = false) {
        return makeJoystick({name, {0.1f, 0.1f, 0}, {0, 0, 100, 100}, false, {}, nullptr, useY});
    }
    // A pad without a picture, taken over the zone (600, 100, 200, 100).
    JoystickCS& makePad(const std::string& name = "Pad", bool useY = false) {
        return makeJoystick({name, {0, 0, 0}, {0, 0, 50, 50}, true, {600, 100, 200, 100}, nullptr, useY});
    }

    static engine::Touch touch(int finger, engine::Vec2 p, engine::TouchPhase phase, int taps = 1) {
        engine::Touch t;
        t.fingerId = finger;
        t.position = p;
        t.phase = phase;
        t.tapCount = taps;
        return t;
    }
    // One frame with these finger states (fingers still down carry on stationary).
    void frameWith(std::initializer_list<engine::Touch> list) {
        e.input.beginFrame();
        for (const engine::Touch& t : list) e.input.setTouch(t);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
    }
    // A frame in which the platform reports no touch at all, whatever was down before.
    void frameWithoutTouches() {
        e.input = engine::Input();
        frames(1);
    }
    engine::ImageElement& imageOf(const JoystickCS& js) { return *js.gameObject().getComponent<engine::ImageElement>(); }
};

}  // namespace controlstest
