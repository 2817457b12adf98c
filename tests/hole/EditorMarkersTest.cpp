// The levels' editor markers in the debug view, checked against the course
// files: each trigger volume, the booster's push, the jump pad's throw, the
// teleporter's line to its exit and the exit's way out, the wind's arrow, the
// start and its facing, the fall limit. Nothing at all without the view.
#include <algorithm>
#include <optional>

#include "engine/Gizmos.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

using engine::GizmoMark;
using engine::GizmoShape;

class EditorMarkersTest : public HoleFixture {
protected:
    void load(const std::string& level, bool debugView) {
        e.app.debugView = debugView;
        std::string error;
        ASSERT_TRUE(e.scenes.loadBuildList("default", error)) << error;
        ASSERT_TRUE(e.loadSceneNow(level)) << e.lastLoadError();
        frames(2);
    }
    std::vector<GizmoMark> marks(GizmoShape shape) const {
        std::vector<GizmoMark> out;
        std::copy_if(e.gizmos.marks().begin(), e.gizmos.marks().end(), std::back_inserter(out), [&](const GizmoMark& m) { return m.shape == shape; });
        return out;
    }
    // The mark of that shape standing over (x, z), if one does.
    std::optional<GizmoMark> markAt(GizmoShape shape, float x, float z) const {
        for (const GizmoMark& m : marks(shape))
            if (std::abs(m.position.x - x) < 0.01f && std::abs(m.position.z - z) < 0.01f) return m;
        return std::nullopt;
    }
    static bool along(Vec3 span, Vec3 direction, float length) { return glm::length(span - direction * length) < 0.01f; }
    // Markers every level has: the start's facing and the fall limit's cross at its height.
    void expectStartAndFallLimit() const {
        const auto startArrow = markAt(GizmoShape::Arrow, 0, 0);
        ASSERT_TRUE(startArrow) << "the start marker's arrow";
        EXPECT_TRUE(along(startArrow->span, {0, 0, 1}, 1.5f)) << "the ball is first struck along +z";
        int fallLines = 0;
        for (const GizmoMark& m : marks(GizmoShape::Line))
            fallLines += std::abs(m.position.y + 1) < 1e-4f && std::abs(m.span.y) < 1e-4f && glm::length(m.span) > 1000;
        EXPECT_EQ(fallLines, 2) << "the fall limit's cross at its height";
    }
};

TEST_F(EditorMarkersTest, LevelTwoShowsTheBoosterPushAndTheJumpPadThrow) {
    load("Level 2", true);
    expectStartAndFallLimit();
    // Booster at (0, 4.5), 1.8 x 2.4, pushing along +z.
    const auto boosterBox = markAt(GizmoShape::WireBox, 0, 4.5f);
    ASSERT_TRUE(boosterBox);
    EXPECT_NEAR(boosterBox->span.x, 1.8f, 1e-4f);
    EXPECT_NEAR(boosterBox->span.z, 2.4f, 1e-4f);
    const auto push = markAt(GizmoShape::Arrow, 0, 4.5f);
    ASSERT_TRUE(push);
    EXPECT_TRUE(along(push->span, {0, 0, 1}, 1.5f)) << push->span.x << ", " << push->span.z;
    // Jump pad at (0, 13.2): its volume and a throw straight up.
    ASSERT_TRUE(markAt(GizmoShape::WireBox, 0, 13.2f));
    const auto jump = markAt(GizmoShape::Arrow, 0, 13.2f);
    ASSERT_TRUE(jump);
    EXPECT_TRUE(along(jump->span, {0, 1, 0}, 1));
    // The cup's volume, in the green at (0, 22.5) + (0, 1.2), under its surface.
    const auto cup = markAt(GizmoShape::WireBox, 0, 23.7f);
    ASSERT_TRUE(cup);
    EXPECT_LT(cup->position.y, 0);
    // The pivot and the start marker stand on the ball.
    const Vec3 ball = engine::find("ball(Clone)")->transform().position();
    EXPECT_EQ(std::count_if(e.gizmos.marks().begin(), e.gizmos.marks().end(),
                            [&](const GizmoMark& m) { return m.shape == GizmoShape::Icon && glm::length(m.position - ball) < 0.01f; }),
              2);
}

TEST_F(EditorMarkersTest, LevelThreeLinksTheTeleporterToItsExitAndShowsTheWind) {
    load("Level 3", true);
    expectStartAndFallLimit();
    ASSERT_TRUE(markAt(GizmoShape::WireBox, 0, 10.5f)) << "the teleporter's volume";
    // Its line ends where the ball arrives: 0.2 above the exit at (9, 4.8).
    const auto link = markAt(GizmoShape::Line, 0, 10.5f);
    ASSERT_TRUE(link);
    EXPECT_TRUE(glm::length(link->position + link->span - Vec3{9, 0.2f, 4.8f}) < 0.01f);
    ASSERT_TRUE(markAt(GizmoShape::Icon, 9, 4.8f)) << "the exit";
    const auto exitArrow = markAt(GizmoShape::Arrow, 9, 4.8f);
    ASSERT_TRUE(exitArrow);
    EXPECT_TRUE(along(exitArrow->span, {0, 0, 1}, 1.5f)) << "the exit faces up the second fairway";
    // Wind at (9, 15), 4.5 x 1.2 x 6, turned by -90: it blows towards -x, the left wall.
    const auto windBox = markAt(GizmoShape::WireBox, 9, 15);
    ASSERT_TRUE(windBox);
    EXPECT_NEAR(windBox->span.y, 1.2f, 1e-4f);
    const auto wind = markAt(GizmoShape::Arrow, 9, 15);
    ASSERT_TRUE(wind);
    EXPECT_TRUE(along(wind->span, {-1, 0, 0}, 2)) << wind->span.x << ", " << wind->span.z;
    EXPECT_TRUE(markAt(GizmoShape::WireBox, 9, 32.1f)) << "the cup's volume";
}

TEST_F(EditorMarkersTest, NoLevelDrawsAnyMarkerWithoutTheDebugView) {
    for (const char* level : {"Level 1", "Level 2", "Level 3"}) {
        SCOPED_TRACE(level);
        load(level, false);
        EXPECT_TRUE(e.gizmos.empty());
        EXPECT_TRUE(e.gizmos.marks().empty());
    }
}

}  // namespace
}  // namespace holetest
