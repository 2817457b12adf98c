// The box within which a stick-mode knob's lower-left corner may move: a
// small record that each joystick creates with itself and owns alone.
#pragma once
#include "engine/Math.h"
#include "engine/Reflect.h"

struct Boundary {
    engine::Vec2 min{0, 0};   // touch pixels
    engine::Vec2 max{0, 0};   // touch pixels

    static void describe(engine::StructBuilder<Boundary>& b) {
        b.field("min", &Boundary::min, "pixels, touch coordinates").field("max", &Boundary::max, "pixels, touch coordinates");
    }
};
