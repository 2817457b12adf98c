// One piece of a course as a level designer writes it (see course/README.md).
#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflect.h"

struct CoursePiece {
    std::string kind;                   // fairway green terrain water wall ramp booster jumper teleporter exit wind
                                        // windmill gate bar lift holed bumper arc bank tunnel bridge rocking
    std::string name;                   // the object's name; empty: from the kind
    engine::Vec3 at{0, 0, 0};           // centre of the top surface (exit: the exit point)
    engine::Vec3 size{0, 0, 0};         // width (x), thickness (y), length (z); zeros: the kind's default
    std::vector<engine::Vec2> points;   // a convex outline [x, z] around `at`, instead of size x and z
    float yaw = 0;                      // degrees about the vertical; the forward of pads, exits and wind
    float tilt = 0;                     // degrees; positive raises the far (+z) end
    engine::Vec3 from{0, 0, 0};         // wall: the foot of one end
    engine::Vec3 to{0, 0, 0};           // wall: the foot of the other end
    float height = 0;                   // wall height; 0: default
    float thickness = 0;                // wall thickness; 0: default
    engine::Vec2 cup{0, 0};             // green: the cup, [x, z] around `at` before `yaw`
    float power = 0;                    // booster, jumper, teleporter, wind strength
    std::string material;               // a material name; empty: the kind's default
    float period = 0;                   // moving obstacles: seconds per cycle; 0: the kind's default
    float phase = 0;                    // moving obstacles: 0..1, where in its cycle at time 0
    float travel = 0;                   // gate: run end to end; lift: rise; rocking bridge: tilt, degrees; 0: the kind's default
    engine::Vec2 opening{0, 0};         // holed: the opening's centre, [x, z] around `at`
    engine::Vec2 openingSize{0, 0};     // holed: the opening's width and length; zeros: 1 x 1
    float radius = 0;                   // arc: to the wall's middle; bank: to its outer edge
    float angle = 0;                    // arc, bank: degrees swept from `yaw`, the way yaw turns
    float dwell = 0;                    // lift: share of its period it waits at the bottom, and as long at the top

    static void describe(engine::StructBuilder<CoursePiece>& b) {
        b.field("kind", &CoursePiece::kind)
            .field("name", &CoursePiece::name)
            .field("at", &CoursePiece::at, "metres")
            .field("size", &CoursePiece::size, "metres")
            .field("points", &CoursePiece::points, "metres")
            .field("yaw", &CoursePiece::yaw, "degrees")
            .field("tilt", &CoursePiece::tilt, "degrees")
            .field("from", &CoursePiece::from, "metres")
            .field("to", &CoursePiece::to, "metres")
            .field("height", &CoursePiece::height, "metres")
            .field("thickness", &CoursePiece::thickness, "metres")
            .field("cup", &CoursePiece::cup, "metres")
            .field("power", &CoursePiece::power)
            .field("material", &CoursePiece::material)
            .field("period", &CoursePiece::period, "seconds")
            .field("phase", &CoursePiece::phase)
            .field("travel", &CoursePiece::travel, "metres")
            .field("opening", &CoursePiece::opening, "metres")
            .field("openingSize", &CoursePiece::openingSize, "metres")
            .field("radius", &CoursePiece::radius, "metres")
            .field("angle", &CoursePiece::angle, "degrees")
            .field("dwell", &CoursePiece::dwell);
    }
};
