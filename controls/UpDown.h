// Two invisible square touch pads stacked near the bottom left of the
// screen, up and down, read as `input` 1 / -1 (0 when neither is touched).
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class UpDown : public engine::Behaviour {
    ENGINE_CLASS(UpDown)
public:
    float x = 0;             // left edge of the pads, fraction of the screen width
    float width = 0;         // side of each pad, fraction of the screen width
    float widthC = 0;        // side of each pad, pixels
    float xC = 0;            // left edge of the pads, pixels
    float yC = 0;            // top of the pad group, pixels down from the top of the screen
    engine::Rect rUp;        // touch coordinates (y up)
    engine::Rect rDown;      // touch coordinates (y up)
    float input = 0;         // -1, 0 or 1, this frame only

    static bool Contains(engine::Vec2 v, const engine::Rect& r);
    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<UpDown>& c);
};
