#include "controls/PadPair.h"

#include "engine/App.h"

// Computed once from the screen size of the moment; later resizes are not followed.
float PadPair::measure(int sidesHigh) {
    const float W = float(engine::app().screenWidth), H = float(engine::app().screenHeight);
    widthC = W * width;
    xC = W * x;
    yC = H - float(sidesHigh) * widthC;
    return widthC;
}
