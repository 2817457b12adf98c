// The two invisible direction pads: where their squares lie and what they read.
#include <gtest/gtest.h>

#include <vector>

#include "controls/ControlsFixture.h"
#include "controls/LeftRight.h"
#include "controls/UpDown.h"

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class DirectionPadsTest : public controlstest::ControlsFixture {
protected:
    template <class Pads>
    Pads& makePads() {
        // Position and width are fractions of the screen width: 0.1 of 1000 gives 100 pixels. They
        // are set before the first frame because the squares are worked out then and kept.
        auto* p = e.objects.create("Pads").addComponent<Pads>();
        p->x = 0.1f;
        p->width = 0.1f;
        frames(1);
        return *p;
    }
    // One frame with these fingers down, all lifted again afterwards.
    void fingersAt(const std::vector<Vec2>& points) {
        // A fresh input forgets the fingers of earlier calls, so each point counts as a new press.
        // Fingers are numbered from 1 in list order, which the cases about the last touch rely on.
        e.input = engine::Input();
        e.input.beginFrame();
        int finger = 1;
        for (Vec2 p : points) e.input.setTouch(touch(finger++, p, TouchPhase::Began));
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
        // Leaves no finger behind, so the next plain frame runs without touches.
        e.input = engine::Input();
    }
};

TEST_F(DirectionPadsTest, SquaresOnA1000By600Screen) {
    const LeftRight& lr = makePads<LeftRight>();
    // The pads are 100 wide with a gap of the same width between them, so the right one starts at
    // 100 + 2 * 100 = 300.
    EXPECT_EQ(lr.rLeft, (Rect{100, 100, 100, 100}));
    EXPECT_EQ(lr.rRight, (Rect{300, 100, 100, 100}));
    EXPECT_FLOAT_EQ(lr.widthC, 100);
    EXPECT_FLOAT_EQ(lr.xC, 100);
    // Measured from the top of the screen: the square's top edge is at 200 from the bottom, and
    // 600 - 200 = 400. For the upper pad below, it is 600 - 300 = 300.
    EXPECT_FLOAT_EQ(lr.yC, 400);
    const UpDown& ud = makePads<UpDown>();
    EXPECT_EQ(ud.rUp, (Rect{100, 200, 100, 100}));
    EXPECT_EQ(ud.rDown, (Rect{100, 0, 100, 100}));
    EXPECT_FLOAT_EQ(ud.yC, 300);
}

TEST_F(DirectionPadsTest, SquaresKeepTheScreenSizeOfTheirSetup) {
    LeftRight& lr = makePads<LeftRight>();
    // Were the squares laid out again for this width, the right one would start at 600 instead of
    // 300.
    e.app.screenWidth = 2000;
    frames(1);
    EXPECT_EQ(lr.rRight, (Rect{300, 100, 100, 100}));
}

TEST_F(DirectionPadsTest, LeftRightReadsTheLastTouchOnAPad) {
    LeftRight& lr = makePads<LeftRight>();
    struct Case {
        const char* what;
        std::vector<Vec2> touches;
        float input;
    };
    // Touches are read in order and a later one on a pad replaces the value, while one outside
    // both pads leaves it alone: right then outside stays 1. The edge cases read 0 because a point
    // must lie strictly inside.
    const Case cases[] = {
        {"no touch", {}, 0},
        {"left pad", {{150, 150}}, -1},
        {"right pad", {{350, 150}}, 1},
        {"between the pads", {{250, 150}}, 0},
        {"left then right", {{150, 150}, {350, 150}}, 1},
        {"right then left", {{350, 150}, {150, 150}}, -1},
        {"right then outside", {{350, 150}, {900, 500}}, 1},
        {"left edge of the left pad", {{100, 150}}, 0},
        {"right edge of the right pad", {{400, 150}}, 0},
        {"bottom edge", {{150, 100}}, 0},
        {"top edge", {{350, 200}}, 0},
    };
    for (const Case& c : cases) {
        fingersAt(c.touches);
        EXPECT_FLOAT_EQ(lr.input, c.input) << c.what;
    }
}

TEST_F(DirectionPadsTest, UpDownReadsUpAsOneAndDownAsMinusOne) {
    UpDown& ud = makePads<UpDown>();
    struct Case { const char* what; Vec2 p; float input; };
    for (Case c : {Case{"up pad", {150, 250}, 1}, Case{"down pad", {150, 50}, -1}, Case{"between", {150, 150}, 0},
                   Case{"y = 0 on the down pad", {150, 0}, 0}, Case{"left edge of the up pad", {100, 250}, 0}}) {
        fingersAt({c.p});
        EXPECT_FLOAT_EQ(ud.input, c.input) << c.what;
    }
}

TEST_F(DirectionPadsTest, PausedGameReadsZeroAndTheValueLastsOneFrame) {
    LeftRight& lr = makePads<LeftRight>();
    UpDown& ud = makePads<UpDown>();
    e.time.timeScale = 0;
    // One point lies on the left pad and the other on the up pad, so both values would be non-zero
    // if the game were not paused.
    fingersAt({{150, 150}, {150, 250}});
    EXPECT_FLOAT_EQ(lr.input, 0);
    EXPECT_FLOAT_EQ(ud.input, 0);
    e.time.timeScale = 1;
    fingersAt({{150, 150}});
    EXPECT_FLOAT_EQ(lr.input, -1);
    // No finger is down in this frame, so the -1 must be cleared and not carried over.
    frames(1);
    EXPECT_FLOAT_EQ(lr.input, 0);
}

TEST_F(DirectionPadsTest, ContainsLeavesEveryEdgeOutside) {
    const Rect r{10, 20, 30, 40};
    struct Case { Vec2 p; bool inside; };
    // The rectangle spans x 10 to 40 and y 20 to 60, and each of the four outside points sits
    // exactly on one edge. Both classes have their own Contains, so both are checked.
    for (Case c : {Case{{25, 40}, true}, Case{{10, 40}, false}, Case{{40, 40}, false}, Case{{25, 20}, false}, Case{{25, 60}, false}}) {
        EXPECT_EQ(LeftRight::Contains(c.p, r), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(UpDown::Contains(c.p, r), c.inside) << c.p.x << "," << c.p.y;
    }
}

}  // namespace
