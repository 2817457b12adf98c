// Solid contacts: no tunnelling of a small fast ball, first-contact reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Object.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::Vec3;
using testsupport::floorWithWall;
using testsupport::PhysicsFixture;

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, SmallFastBallDoesNotPassThroughThinWallsOrFloors) {
    struct Case {
        const char* what;
        float radius;
        bool oneMesh;  // wall and floor are one triangle mesh, the ball rolling on it
        Vec3 start, velocity;
    } cases[] = {
        {"box wall, ball in the air", 0.05f, false, {0, 1, 0}, {15, 0, 0}},
        {"box wall, bigger ball", 0.1f, false, {0, 1, 0}, {15, 0, 0}},
        {"mesh wall, ball rolling on the same mesh", 0.05f, true, {0, 0.05f, 0}, {15, 0, 0}},
        {"mesh wall, slanted shot", 0.07f, true, {0, 0.07f, 0}, {14, 0, 5}},
        {"thin floor, ball falling onto it", 0.05f, false, {-3, 3, 0}, {0, -15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearObjects();
        if (c.oneMesh) {
            course("Course", floorWithWall(10, {2, 0, -10}, {2.1f, 0.5f, 10}));
        } else {
            box("Wall", {2.05f, 1, 0}, {0.1f, 2, 20});
            box("CupFloor", {-3, -0.05f, 0}, {1, 0.1f, 1});
        }
        auto& b = ball("Ball", c.start, c.radius);
        body(b).useGravity = c.oneMesh || c.velocity.y < 0;
        body(b).setVelocity(c.velocity);
        float furthestX = -100, lowestY = 100;
        for (int i = 0; i < 50; ++i) {
            steps(1);
            furthestX = std::max(furthestX, b.transform().position().x);
            lowestY = std::min(lowestY, b.transform().position().y);
        }
        if (c.velocity.y < 0) EXPECT_GT(lowestY, c.radius - 0.02f);  // resting on the floor's top at 0
        else EXPECT_LT(furthestX, 2.0f);
        EXPECT_GT(furthestX, c.start.x - 0.01f);
    }
}

TEST_F(ContactTest, FirstContactOfAPairIsReportedOnceToBothObjects) {
    // Two level boxes side by side: the floor x -2..2, the out-of-course ground x 2..6.
    auto& floor = box("Floor", {0, 0, 0}, {4, 1, 4});
    auto& terrain = box("Terrain", {4, 0, 0}, {4, 1, 4});
    auto& b = ball("Ball", {0, 1.2f, 0}, 0.2f);
    probe(b);
    probe(floor);
    probe(terrain);
    steps(60);  // falls, bounces to rest
    EXPECT_EQ(1, probe(b).count("hit Floor"));
    EXPECT_EQ(1, probe(floor).count("hit Ball"));
    EXPECT_EQ(0, probe(terrain).calls.size());

    body(b).setVelocity({3, 0, 0});  // rolls across onto the terrain
    steps(100);  // hops a few millimetres at the seam: still one contact
    EXPECT_EQ(1, probe(b).count("hit Terrain"));
    EXPECT_EQ(1, probe(terrain).count("hit Ball"));
    EXPECT_EQ(1, probe(b).count("hit Floor"));

    b.transform().setPosition({4, 2, 0});  // lifted off: landing again is a new first contact
    body(b).setVelocity({0, 0, 0});
    body(b).setAngularVelocity({0, 0, 0});
    steps(60);
    EXPECT_EQ(2, probe(b).count("hit Terrain"));
}

TEST_F(ContactTest, StaticCollidersDoNotReportToEachOther) {
    auto& a = box("A", {0, 0, 0}, {1, 1, 1});
    auto& b = box("B", {0.5f, 0, 0}, {1, 1, 1});
    probe(a);
    probe(b);
    steps(5);
    EXPECT_TRUE(probe(a).calls.empty());
    EXPECT_TRUE(probe(b).calls.empty());
}

}  // namespace
