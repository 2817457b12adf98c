#include "controls/UpDown.h"

#include "controls/PadPair.h"

ENGINE_REGISTER(UpDown)

void UpDown::describe(engine::ClassBuilder<UpDown>& c) {
    describePads(c, "rUp", &UpDown::rUp, "rDown", &UpDown::rDown);
}

void UpDown::Start() {
    const float w = measure(3);
    // H - (yC + w) is 2w and H - (yC + 3w) is 0: written out so that the edges stay exact.
    rUp = {xC, 2 * w, w, w};
    rDown = {xC, 0, w, w};
}

void UpDown::Update() { input = padpair::read(rUp, 1, rDown, -1); }
