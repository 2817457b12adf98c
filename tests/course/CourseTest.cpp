// Building a course from its pieces, and the built course under the real
// physics: the cup catches the ball, walls and cup hold at full charge.
#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "course/CoursePieces.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"
#include "hole/booster.h"
#include "hole/portal.h"
#include "hole/triggercontrol.h"
#include "hole/zone.h"
#include "support/MeshQueries.h"

namespace holetest {
namespace {

// Builds courses from pieces inside the hole fixture. A rolling test makes the manager first, then
// the lane, then the ball and rig on top of it, and only then gives the ball its speed or shot.
class CourseTest : public HoleFixture {
protected:
    Course& build(std::vector<CoursePiece> pieces, const std::string& name = "Test Course") {
        GameObject& o = e.objects.create(name);
        // The object stays inactive until its pieces are in place. Switching it on starts the
        // build, which then finds the full list, and the built objects can be looked up as soon as
        // this method returns.
        o.setActive(false);
        auto* c = o.addComponent<Course>();
        c->pieces = std::move(pieces);
        o.setActive(true);
        return *c;
    }
    // A straight lane 4.8 m wide along +z from z = -3, as the levels' lanes:
    // fairway, green with the cup at z = cupZ (or no green), walls on both
    // sides and at the end.
    static constexpr float kWallLine = 2.52f;   // the walls' middle, half their thickness out from the lane's edge
    // For cupZ = 12 the surfaces end at z = 15 and the end wall's middle lies at 15.12. The side
    // walls run on to that line so the corners close. The start at z = -3 has no wall.
    void lane(float cupZ, bool withGreen = true) {
        const float end = cupZ + 3;
        std::vector<CoursePiece> pieces = {wall({-kWallLine, 0, -3}, {-kWallLine, 0, end + 0.12f}),
                                           wall({kWallLine, 0, -3}, {kWallLine, 0, end + 0.12f}),
                                           wall({-kWallLine, 0, end + 0.12f}, {kWallLine, 0, end + 0.12f})};
        if (withGreen) {
            // The fairway stops where the green begins. For cupZ = 12 its middle is at 3 and its
            // length 12, so it covers -3 to 9, and the green covers 9 to 15.
            pieces.push_back(piece("fairway", {0, 0, (cupZ - 6) / 2}, {4.8f, 0.3f, cupZ}));
            pieces.push_back(piece("green", {0, 0, cupZ}, {4.8f, 0.3f, 6}));
        } else {
            // One fairway spans the whole lane: for cupZ = 12 its middle is at 6 and its length
            // 18, from -3 to 15.
            pieces.push_back(piece("fairway", {0, 0, cupZ / 2}, {4.8f, 0.3f, cupZ + 6}));
        }
        build(pieces);
    }
    // The rig is placed at the ball's position, so the ball has to exist first. One frame then
    // runs before a test touches either.
    void placeBallAndRig() {
        ballRef = ball().ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1);
    }
};

TEST_F(CourseTest, PiecesBecomeNamedObjectsOnTheirLayers) {
    CoursePiece exit = piece("exit", {2, 0, 2});
    exit.yaw = 90;
    CoursePiece green = piece("green", {0, 0, 5}, {2, 0.1f, 2});
    green.cup = {0.2f, 0};
    // The order of this list sets the numbers in the names looked up below: the wall is piece 4,
    // the exit piece 8, the wind piece 9. The green, terrain and water carry no number.
    build({piece("fairway", {0, 0, 0}, {2, 0.1f, 4}), green, piece("terrain", {0, -0.1f, 0}, {20, 0.2f, 20}), piece("water", {3, 0, 0}),
           wall({-1, 0, 0}, {-1, 0, 4}), piece("booster", {0, 0, 1}), piece("jumper", {0, 0, 2}), piece("teleporter", {0, 0, 3}), exit,
           piece("wind", {0, 0, 4})});
    struct Case {
        const char* name;
        int layer;
        const char* tag;
    };
    for (const Case c : {Case{"Fairway 0", 0, "Untagged"}, Case{"Green", 0, "Untagged"}, Case{"Terrain", 10, "terrain"},
                         Case{"Water", 10, "terrain"}, Case{"Wall 4", 8, "Untagged"}, Case{"Teleporter Exit 8", 0, "portalexit"}}) {
        SCOPED_TRACE(c.name);
        GameObject* o = engine::find(c.name);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->layer, c.layer);
        EXPECT_EQ(o->tag, c.tag);
    }
    EXPECT_TRUE(engine::find("Booster 5")->getComponent<booster>());
    EXPECT_TRUE(engine::find("Teleporter 7")->getComponent<portal>());
    EXPECT_TRUE(engine::find("Cup Trigger")->getComponent<triggercontrol>());
    EXPECT_TRUE(engine::find("Cup Trigger")->getComponent<engine::AudioSource>());
    EXPECT_TRUE(engine::find("Cup Trigger")->getComponent<engine::BoxCollider>()->isTrigger);
    // The cup's offset is measured from the green's middle, which is at x = 0 here, so the cup
    // stands at x = 0.2.
    EXPECT_NEAR(engine::find("Cup")->transform().position().x, 0.2f, 1e-5f);
    // A yaw of 90 turns the exit from facing +z to facing +x.
    EXPECT_NEAR(engine::find("Teleporter Exit 8")->transform().forward().x, 1, 1e-5f);
    auto* wind = engine::find("Wind Zone 9")->getComponent<zone>();
    ASSERT_TRUE(wind->windIndicator);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(CourseTest, GroundIsLeftOutOnlyUnderFlatUnturnedPlayingSurfacesAboveIt) {
    struct Case {
        const char* what;
        float yaw, tilt, top;
        bool leftOut;
    };
    // The ground's top is at -0.2. A flat fairway at 0 lies above it and has the ground cut away
    // beneath; at -0.3 it lies under the top, so the ground stays whole, as it does below a turned
    // or tilted fairway.
    for (const Case c : {Case{"flat", 0, 0, 0, true}, Case{"turned", 30, 0, 0, false}, Case{"tilted", 0, 5, 0, false},
                         Case{"below the ground's top", 0, 0, -0.3f, false}}) {
        SCOPED_TRACE(c.what);
        CoursePiece fairway = piece("fairway", {0, c.top, 1}, {2, 0.1f, 4});
        fairway.yaw = c.yaw;
        fairway.tilt = c.tilt;
        Course& course = build({piece("terrain", {0, -0.2f, 0}, {20, 0.2f, 20}), fairway});
        const auto& mesh = engine::find("Terrain")->getComponent<engine::MeshFilter>()->mesh;
        // In the terrain's own frame the fairway's middle is at (0, 1).
        EXPECT_EQ(!testsupport::coveredOnTop(*mesh, {0, 1}), c.leftOut);
        // The fairway reaches only from -1 to 1 in x and from -1 to 3 in z, so the ground at (5,
        // 5) must stay in every case.
        EXPECT_TRUE(testsupport::coveredOnTop(*mesh, {5, 5}));
        // The next round looks up "Terrain" by name, so the old course is removed and a frame
        // passes first.
        engine::destroy(course.gameObject());
        frames(1);
    }
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(CourseTest, GeneratedMeshesAreRegisteredByName) {
    build({piece("fairway", {0, 0, 0}, {2, 0.1f, 4})}, "Named");
    auto* filter = engine::find("Fairway 0")->getComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter->mesh);
    // The mesh's name is the course's name, a colon and the piece's name, and loading by that name
    // gives back the very mesh the object uses.
    EXPECT_EQ(filter->mesh->name, "Named:Fairway 0");
    EXPECT_EQ(e.resources.load<engine::Mesh>("Named:Fairway 0"), filter->mesh);
}

TEST_F(CourseTest, BadPiecesAreLoggedAndSkipped) {
    CoursePiece notConvex = piece("fairway", {0, 0, 0});
    // The point (1, 0.5) dents the outline inwards, which makes it concave.
    notConvex.points = {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}};
    CoursePiece cupOutside = piece("green", {0, 0, 0}, {1, 0.1f, 1});
    // The cup's middle at 0.45 is still within the green, whose edge is at 0.5, but its opening
    // would run over that edge.
    cupOutside.cup = {0.45f, 0};
    // The wall has both foot points in one place and so no length; it is the fourth error. Skipped
    // pieces keep their place in the numbering, so the last fairway is still number 4.
    build({piece("lawn", {0, 0, 0}), notConvex, cupOutside, wall({1, 0, 1}, {1, 0, 1}), piece("fairway", {0, 0, 9})});
    EXPECT_EQ(errorCount(), 4);
    EXPECT_TRUE(logContains("unknown kind \"lawn\""));
    EXPECT_TRUE(logContains("not convex"));
    EXPECT_TRUE(logContains("cup does not lie inside"));
    EXPECT_TRUE(engine::find("Fairway 4")) << "the good pieces still stand";
}

// Measures that make no sense are refused piece by piece, with the reason.
TEST_F(CourseTest, PiecesWithNegativeOrFarOffMeasuresAreLoggedAndSkipped) {
    struct Case {
        const char* what;
        CoursePiece bad;
        const char* reason;
    };
    CoursePiece farOutline = piece("fairway", {0, 0, 0});
    // A float ends near 3.4e38, so 3e37 fits by itself, but squaring it, as a length or area
    // calculation does, overflows to infinity.
    farOutline.points = {{0, 0}, {3e37f, 0}, {0, 2}};
    CoursePiece negativeTravel = piece("gate", {0, 0, 0});
    negativeTravel.travel = -2;
    const Case cases[] = {
        {"negative width", piece("fairway", {0, 0, 0}, {-4, 0.3f, 6}), "must not be negative"},
        {"negative thickness", piece("green", {0, 0, 0}, {2, -0.3f, 2}), "must not be negative"},
        {"negative travel", negativeTravel, "must not be negative"},
        {"position near the float limit", piece("fairway", {3e38f, 0, 0}), "metres out"},
        {"size near the float limit", piece("terrain", {0, 0, 0}, {3e38f, 1, 3e38f}), "metres out"},
        {"outline near the float limit", farOutline, "metres out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects and log are both emptied, so the single error and the "Fairway 1" found below
        // can only come from this round.
        e.objects.clearAll();
        engine::log::clear();
        build({c.bad, piece("fairway", {0, 0, 9})});
        EXPECT_EQ(errorCount(), 1);
        EXPECT_TRUE(logContains(c.reason)) << engine::log::lines().front().text;
        EXPECT_TRUE(engine::find("Fairway 1")) << "the good piece still stands";
    }
}

TEST_F(CourseTest, ACopyOfABuiltCourseDoesNotBuildItTwice) {
    Course& c = build({piece("fairway", {0, 0, 0}, {2, 0.1f, 4})});
    GameObject* copy = engine::instantiate(c.gameObject());
    ASSERT_TRUE(copy);
    // The copy brings the built fairway along as a child. Building again would add a second one.
    EXPECT_EQ(copy->transform().children().size(), 1u);
}

TEST_F(CourseTest, ASlowBallDropsIntoTheCupAndFlagsTheHole) {
    manager(3);
    lane(12);
    placeBallAndRig();
    body().setVelocity({0, 0, 18});   // arrives at about 2 m/s
    // The loop ends as soon as the hole is flagged; 600 frames is only the limit for a ball that
    // never drops.
    for (int i = 0; i < 600 && !GolfGameManager::isInHole; ++i) frames(1);
    EXPECT_TRUE(GolfGameManager::isInHole);
    // A ball resting on the green has its middle above 0, so a height under -0.05 shows that it
    // really sank into the cup.
    EXPECT_LT(theBall().transform().position().y, -0.05f);
}

TEST_F(CourseTest, AFullChargeDoesNotTunnelThroughAWall) {
    // Yaw 0 shoots straight at the end wall and 90 square at a side wall; -60 and 20 meet the
    // walls at a slant.
    for (float yaw : {0.0f, 90.0f, -60.0f, 20.0f}) {
        SCOPED_TRACE(yaw);
        // The game keeps state in static members that outlive the objects, so each round resets
        // that as well as clearing the scene.
        resetClassWide();
        e.objects.clearAll();
        manager(3);
        lane(12, false);
        placeBallAndRig();
        aim(yaw);
        // The power is set by hand before the tap, so the shot leaves at full charge without
        // frames spent building it up.
        ballControl::hitPower = 18;
        control().clicks = 1;
        tapAndFrame();
        for (int i = 0; i < 240; ++i) {
            frames(1);
            const Vec3 p = theBall().transform().position();
            // The limits are the middles of the walls, checked on each frame, so a ball that
            // passes through and comes back is caught too.
            ASSERT_LT(std::abs(p.x), kWallLine) << "frame " << i;
            ASSERT_LT(p.z, 15.12f) << "frame " << i;
            ASSERT_GT(p.z, -3.0f) << "frame " << i;
        }
    }
}

// A ball driven at full charge inside the cup, sideways or down, stays in it.
TEST_F(CourseTest, AFullChargeDoesNotTunnelThroughTheCup) {
    // Directions, each times the speed a full charge gives.
    for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{-12, -12, 5} / 18.0f}) {
        // The direction is folded into one number to label a failure: straight down gives -10, the
        // slanted one about 20.4.
        SCOPED_TRACE(v.x + 10 * v.y + 100 * v.z);
        resetClassWide();
        e.objects.clearAll();
        manager(3);
        lane(12);
        ballRef = ball({0, -course::kCupDepth, 12}).ref();
        // Without gravity the ball keeps to the direction it was given, so the sideways case tests
        // the wall and not a fall.
        body().useGravity = false;
        frames(1);
        // A charge acts as an impulse, so the speed it gives is 18 divided by the ball's mass.
        body().setVelocity(v * (18 / body().mass));
        for (int i = 0; i < 20; ++i) {
            frames(1);
            const Vec3 p = theBall().transform().position();
            // The wall is checked only while the whole ball is below the rim, its middle lower
            // than one radius under 0. Higher up it may leave sideways over the edge.
            if (p.y < -ballRadius()) {
                ASSERT_LT(glm::length(Vec3{p.x, 0, p.z - 12}), course::kCupRadius) << "frame " << i;
            }
            ASSERT_GT(p.y, -course::kCupDepth) << "frame " << i;
        }
    }
}

TEST_F(CourseTest, TheSkinnedBallStillFitsTheCup) {
    manager(3);
    lane(12);
    // The ball is set up by hand here because it must be scaled and raised before the rig takes
    // its position.
    ballRef = ball().ref();
    theBall().transform().localScale = {2, 2, 2};
    // The scale of 2 doubles the collider's radius to 0.09 in the world, which is why the ball's
    // middle is then set 0.09 above the lane.
    theBall().getComponent<engine::SphereCollider>()->setRadius(0.045f);
    theBall().transform().setPosition({0, 0.09f, 0});
    rigRef = rig(theBall().transform().position()).ref();
    frames(1);
    body().setVelocity({0, 0, 18.6f});
    for (int i = 0; i < 600 && !GolfGameManager::isInHole; ++i) frames(1);
    EXPECT_TRUE(GolfGameManager::isInHole);
}

}  // namespace
}  // namespace holetest
