#include "controls/LeftRight.h"

#include "controls/PadPair.h"
#include "engine/App.h"

ENGINE_REGISTER(LeftRight)

void LeftRight::describe(engine::ClassBuilder<LeftRight>& c) {
    c.field("x", &LeftRight::x, "fraction of the screen width")
        .field("width", &LeftRight::width, "fraction of the screen width")
        .field("widthC", &LeftRight::widthC, "pixels")
        .field("xC", &LeftRight::xC, "pixels")
        .field("yC", &LeftRight::yC, "pixels from the top")
        .field("rLeft", &LeftRight::rLeft, "pixels, touch coordinates (y up)")
        .field("rRight", &LeftRight::rRight, "pixels, touch coordinates (y up)")
        .field("input", &LeftRight::input);
}

bool LeftRight::Contains(engine::Vec2 v, const engine::Rect& r) { return padpair::contains(v, r); }

// Computed once from the screen size of the moment; later resizes are not followed.
void LeftRight::Start() {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    widthC = W * width;
    xC = W * x;
    const float w = widthC;
    yC = H - 2 * w;
    // H - (yC + w) is w: written out so that the edges stay exact.
    rLeft = {xC, w, w, w};
    rRight = {xC + 2 * w, w, w, w};
}

void LeftRight::Update() { input = padpair::read(rLeft, -1, rRight, 1); }
