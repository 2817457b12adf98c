// What the two direction pads share: a strict point-in-square test and the
// per-frame scan of the touches over a pair of squares.
#pragma once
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
