// The editor markers: collected from the behaviours only in the debug view,
// each behaviour starting in white, and a collider's wire shape standing
// where the collider stands in the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Gizmos.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"
#include "support/GizmoPainter.h"

namespace {

using engine::GizmoShape;
using engine::Vec3;
using testsupport::GizmoPainter;

// Checks which editor markers are gathered and where their lines fall. The painter helper puts a
// GizmoPainter on a new object and gives it a function that draws through engine::gizmos();
// running frames with the debug view on then fills e.gizmos with marks and lines. A mark describes
// one shape and points to its run of lines by first index and count. The collider test skips the
// frames and draws straight into a Gizmos of its own.
class GizmosTest : public testsupport::EngineFixture {
protected:
    GizmoPainter& painter(const char* name, std::function<void()> paint) {
        GizmoPainter* p = e.objects.create(name).addComponent<GizmoPainter>();
        p->paint = std::move(paint);
        return *p;
    }
    static bool near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }
};

TEST_F(GizmosTest, MarkersAreCollectedOnlyInTheDebugView) {
    GizmoPainter& p = painter("Marker", [] { engine::gizmos().line({0, 0, 0}, {1, 0, 0}); });
    frames(3);
    EXPECT_EQ(p.calls, 0) << "no marker step without the debug view";
    EXPECT_TRUE(e.gizmos.empty());

    e.app.debugView = true;
    frames(3);
    // Three frames call the function three times, yet only one mark remains, so the lists are
    // emptied between frames instead of growing.
    EXPECT_EQ(p.calls, 3);
    ASSERT_EQ(e.gizmos.marks().size(), 1u) << "each frame starts an empty list";
    EXPECT_EQ(e.gizmos.lines().size(), 1u);

    e.app.debugView = false;
    frames(1);
    EXPECT_EQ(p.calls, 3);
    EXPECT_TRUE(e.gizmos.empty()) << "turning the view off leaves nothing drawn";
}

TEST_F(GizmosTest, EachBehaviourDrawsInWhiteUnlessItChoosesAColour) {
    // Red is created first and leaves its colour set when it returns. Plain runs after it and must
    // still be given white, which fails if the colour is reset only once a frame.
    painter("Red", [] {
        engine::gizmos().color = {1, 0, 0, 1};
        engine::gizmos().line({0, 0, 0}, {1, 0, 0});
    });
    GizmoPainter& plain = painter("Plain", [] { engine::gizmos().line({0, 0, 0}, {0, 1, 0}); });
    e.app.debugView = true;
    frames(2);
    EXPECT_EQ(plain.colourGiven, engine::Color::white());
    ASSERT_EQ(e.gizmos.lines().size(), 2u);
    EXPECT_EQ(e.gizmos.lines()[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(e.gizmos.lines()[1].color, engine::Color::white());
}

// A turned, stretched object with an offset box: the wire box's corners are
// the collider's, worked out here from the placement, not from the matrix.
TEST_F(GizmosTest, AColliderIsDrawnWhereItStandsInTheWorld) {
    engine::GameObject& o = e.objects.create("Volume");
    o.transform().localPosition = {1, 2, 3};
    o.transform().localRotation = engine::math::euler({0, 90, 0});
    o.transform().localScale = {2, 1, 1};
    auto* box = o.addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 2, 3};
    box->center = {0, 1, 0};
    engine::GameObject& ball = e.objects.create("Round");
    ball.transform().localPosition = {-4, 0, 0};
    ball.transform().localScale = {1, 3, 1};
    ball.addComponent<engine::SphereCollider>()->radius = 0.5f;

    // A separate Gizmos starts empty and is filled by direct calls, so marks 0 and 1 are the box
    // and the ball whatever the debug view is set to.
    engine::Gizmos g;
    g.wireColliders(o);
    g.wireColliders(ball);
    ASSERT_EQ(g.marks().size(), 2u);

    const engine::GizmoMark& boxMark = g.marks()[0];
    EXPECT_EQ(boxMark.shape, GizmoShape::WireBox);
    EXPECT_TRUE(near(boxMark.span, {2, 2, 3})) << "the size along its own axes, stretched";
    std::vector<Vec3> corners;
    // Builds the eight corners from half the size, (0.5, 1, 1.5), in the order offset, stretch,
    // turn, move. One corner starts as (0.5, 1, 1.5), becomes (0.5, 2, 1.5) with the offset and
    // (1, 2, 1.5) once stretched, and is then turned and moved. Stretching after the turn would
    // widen the wrong side.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.5f, 1.5f}) corners.push_back(Vec3{1, 2, 3} + o.transform().rotation() * (Vec3{2, 1, 1} * (Vec3{x, y, z} + box->center)));
    // The offset (0, 1, 0) is not changed by the stretch or by a turn about the y axis, so the
    // centre is (1, 2, 3) plus (0, 1, 0).
    EXPECT_TRUE(near(boxMark.position, Vec3{1, 3, 3}));
    ASSERT_EQ(boxMark.lineCount, 12);
    // Twelve edges have 24 ends, which is three for each of eight corners. Counting them catches
    // an edge drawn twice in place of another, which a check of positions alone would miss.
    std::vector<int> uses(corners.size(), 0);
    for (int i = boxMark.firstLine; i < boxMark.firstLine + boxMark.lineCount; ++i)
        for (Vec3 end : {g.lines()[std::size_t(i)].from, g.lines()[std::size_t(i)].to}) {
            const auto at = std::find_if(corners.begin(), corners.end(), [&](Vec3 c) { return near(c, end); });
            ASSERT_NE(at, corners.end()) << "a line end off the box's corners";
            ++uses[std::size_t(at - corners.begin())];
        }
    for (int u : uses) EXPECT_EQ(u, 3) << "three edges meet at every corner";

    const engine::GizmoMark& sphereMark = g.marks()[1];
    EXPECT_EQ(sphereMark.shape, GizmoShape::WireSphere);
    EXPECT_TRUE(near(sphereMark.position, {-4, 0, 0}));
    // The scale is (1, 3, 1) and the radius 0.5, so every line must start 0.5 * 3 = 1.5 from the
    // centre.
    for (int i = sphereMark.firstLine; i < sphereMark.firstLine + sphereMark.lineCount; ++i)
        EXPECT_NEAR(glm::length(g.lines()[std::size_t(i)].from - sphereMark.position), 1.5f, 1e-4f) << "the radius at the largest scale";
}

TEST_F(GizmosTest, ADrawnFrameKeepsTheListsRoom) {
    painter("Many", [] {
        for (int i = 0; i < 40; ++i) engine::gizmos().wireSphere({float(i), 0, 0}, 1);
    });
    e.app.debugView = true;
    frames(1);
    // Taken after one drawn frame, when the lists have grown to fit 40 spheres. Later frames draw
    // the same amount, so emptying the vectors without giving up their capacity leaves these
    // addresses unchanged.
    const auto* lines = e.gizmos.lines().data();
    const auto* marks = e.gizmos.marks().data();
    frames(5);
    EXPECT_EQ(e.gizmos.lines().data(), lines) << "the lines were allocated again";
    EXPECT_EQ(e.gizmos.marks().data(), marks) << "the marks were allocated again";
}

}  // namespace
