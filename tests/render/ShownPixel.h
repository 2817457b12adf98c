// A pixel of the window as the X server has it: what the player sees, not
// what the back buffer holds.
#pragma once
#include "render/Picture.h"

namespace rendertest {

// The current GL window's pixel at (x, y), from the top left; (-1, -1, -1)
// when the window is not an X11 one.
Rgb shownPixel(int x, int y);

}  // namespace rendertest
