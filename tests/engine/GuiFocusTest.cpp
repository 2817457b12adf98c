// Where the focus ring goes: to the nearest button in the direction of the
// move, straight on before off to the side, and round the buttons in drawing
// order where none lies that way.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Gui.h"

namespace {

using engine::FocusMove;
using engine::Gui;
using engine::Rect;

TEST(GuiFocusTest, AMoveGoesToTheNearestButtonThatWayOrRoundInDrawingOrder) {
    // A grid of two rows of three (GUI pixels, y down), drawn row by row, and a
    // wide button under it, off to the right.
    const std::vector<Rect> buttons = {
        {0, 0, 100, 50},   {200, 0, 100, 50},   {400, 0, 100, 50},
        {0, 100, 100, 50}, {200, 100, 100, 50}, {400, 100, 100, 50},
        {300, 300, 300, 50},
    };
    struct Case {
        int from;
        FocusMove move;
        int to;
    };
    const Case cases[] = {
        {0, FocusMove::Right, 1}, {1, FocusMove::Right, 2}, {0, FocusMove::Down, 3}, {4, FocusMove::Up, 1},
        {5, FocusMove::Left, 4},  {5, FocusMove::Down, 6},  {3, FocusMove::Down, 6}, {6, FocusMove::Up, 5},
        // Nothing that way: the next or the last button in drawing order.
        {2, FocusMove::Right, 3}, {0, FocusMove::Up, 6},    {0, FocusMove::Left, 6}, {6, FocusMove::Down, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gui::focusNeighbour(buttons, c.from, c.move), c.to) << "from " << c.from << ", move " << int(c.move);
}

}  // namespace
