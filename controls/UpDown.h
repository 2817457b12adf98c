// Two invisible square touch pads stacked near the bottom left of the
// screen, up and down, read as `input` 1 / -1 (0 when neither is touched).
#pragma once
#include "controls/PadPair.h"
#include "engine/Component.h"
#include "engine/Math.h"

class UpDown : public PadPair {
    ENGINE_CLASS(UpDown)
public:
    engine::Rect rUp;        // touch coordinates (y up)
    engine::Rect rDown;      // touch coordinates (y up)

    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<UpDown>& c);
};
