// What the two direction pads share: a strict point-in-square test, the
// per-frame scan of the touches over a pair of squares, and the base class
// with their common editor values, sizes and output.
#pragma once
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace padpair {

// Strictly inside: a point on any edge is outside (unlike a joystick's zone).
inline bool contains(engine::Vec2 v, const engine::Rect& r) {
    return r.x < v.x && v.x < r.x + r.width && r.y < v.y && v.y < r.y + r.height;
}

// -1, 0 or 1: the value of the pad under the last touch that lies on one;
// always 0 while the game is paused.
inline float read(const engine::Rect& first, float firstValue, const engine::Rect& second, float secondValue) {
    float input = 0;
    if (engine::time().timeScale == 0) return input;
    for (const engine::Touch& t : engine::input().touches()) {
        if (contains(t.position, first)) input = firstValue;
        else if (contains(t.position, second)) input = secondValue;
    }
    return input;
}

}  // namespace padpair

// Two invisible square touch pads read as one value. LeftRight and UpDown
// derive from it: each names its own two squares, places them and gives
// their values; the rest is the same for both.
class PadPair : public engine::Behaviour {
public:
    float x = 0;             // left edge of the pads, fraction of the screen width
    float width = 0;         // side of each pad, fraction of the screen width
    float widthC = 0;        // side of each pad, pixels
    float xC = 0;            // left edge of the pads, pixels
    float yC = 0;            // top of the pad group, pixels down from the top of the screen
    float input = 0;         // -1, 0 or 1, this frame only

    static bool Contains(engine::Vec2 v, const engine::Rect& r) { return padpair::contains(v, r); }

protected:
    // widthC and xC from the screen size of the moment, and yC for a pad group
    // `sidesHigh` pad sides high; returns the pad side in pixels.
    float measure(int sidesHigh);

    // The editor fields in the order both pads show them, the two squares
    // (touch coordinates, y up) under the pad's own names.
    template <class Pads>
    static void describePads(engine::ClassBuilder<Pads>& c, const char* firstName, engine::Rect Pads::*first,
                             const char* secondName, engine::Rect Pads::*second) {
        c.field("x", &PadPair::x, "fraction of the screen width")
            .field("width", &PadPair::width, "fraction of the screen width")
            .field("widthC", &PadPair::widthC, "pixels")
            .field("xC", &PadPair::xC, "pixels")
            .field("yC", &PadPair::yC, "pixels from the top")
            .field(firstName, first, "pixels, touch coordinates (y up)")
            .field(secondName, second, "pixels, touch coordinates (y up)")
            .field("input", &PadPair::input);
    }
};
