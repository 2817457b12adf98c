#include "controls/UpDown.h"

#include "controls/PadPair.h"
#include "engine/App.h"

ENGINE_REGISTER(UpDown)

void UpDown::describe(engine::ClassBuilder<UpDown>& c) {
    c.field("x", &UpDown::x, "fraction of the screen width")
        .field("width", &UpDown::width, "fraction of the screen width")
        .field("widthC", &UpDown::widthC, "pixels")
        .field("xC", &UpDown::xC, "pixels")
        .field("yC", &UpDown::yC, "pixels from the top")
        .field("rUp", &UpDown::rUp, "pixels, touch coordinates (y up)")
        .field("rDown", &UpDown::rDown, "pixels, touch coordinates (y up)")
        .field("input", &UpDown::input);
}

bool UpDown::Contains(engine::Vec2 v, const engine::Rect& r) { return padpair::contains(v, r); }

// Computed once from the screen size of the moment; later resizes are not followed.
void UpDown::Start() {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    widthC = W * width;
    xC = W * x;
    const float w = widthC;
    yC = H - 3 * w;
    // H - (yC + w) is 2w and H - (yC + 3w) is 0: written out so that the edges stay exact.
    rUp = {xC, 2 * w, w, w};
    rDown = {xC, 0, w, w};
}

void UpDown::Update() { input = padpair::read(rUp, 1, rDown, -1); }
