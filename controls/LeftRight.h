// Two invisible square touch pads side by side near the bottom of the screen,
// left and right, read as `input` -1 / 1 (0 when neither is touched).
#pragma once
#include "controls/PadPair.h"
#include "engine/Component.h"
#include "engine/Math.h"

class LeftRight : public PadPair {
    ENGINE_CLASS(LeftRight)
public:
    engine::Rect rLeft;      // touch coordinates (y up)
    engine::Rect rRight;     // touch coordinates (y up)

    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<LeftRight>& c);
};
