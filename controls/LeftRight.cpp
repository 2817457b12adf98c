#include "controls/LeftRight.h"

#include "controls/PadPair.h"

ENGINE_REGISTER(LeftRight)

void LeftRight::describe(engine::ClassBuilder<LeftRight>& c) {
    describePads(c, "rLeft", &LeftRight::rLeft, "rRight", &LeftRight::rRight);
}

void LeftRight::Start() {
    const float w = measure(2);
    // H - (yC + w) is w: written out so that the edges stay exact.
    rLeft = {xC, w, w, w};
    rRight = {xC + 2 * w, w, w, w};
}

void LeftRight::Update() { input = padpair::read(rLeft, -1, rRight, 1); }
