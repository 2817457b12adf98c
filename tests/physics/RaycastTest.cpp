// Ray casts: nearest solid hit, layer masks (layer 2 is ignored by default),
// triggers passed through, distance limits.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::PhysicsWorld;
using engine::Vec3;
using testsupport::PhysicsFixture;

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, NearestHitOnTheMaskedLayers) {
    // Straight down from y 10: a trigger at 8, an ignored-layer slab at 6, the ground at 0.
    box("Trigger", {0, 8, 0}, {2, 0.2f, 2}, true);
    // Its top is at 6.1, so a ray from y 10 that sees it travels 3.9.
    auto& slab = box("Slab", {0, 6, 0}, {2, 0.2f, 2});
    slab.layer = 2;
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    struct Case {
        int mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    } cases[] = {
        {PhysicsWorld::kDefaultRaycastMask, -1, "Ground", 10},
        {~0, -1, "Slab", 3.9f},
        {1 << 2, -1, "Slab", 3.9f},
        {1 << 5, -1, nullptr, 0},
        {PhysicsWorld::kDefaultRaycastMask, 9, nullptr, 0},
        {PhysicsWorld::kDefaultRaycastMask, 10.5f, "Ground", 10},
    };
    // The same scene serves every case: only the mask and the limit decide whether the slab, the
    // ground or nothing is found.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + " " + std::to_string(c.maxDistance));
        // The direction has length 2 and the expected distances are still in world units (10 to
        // the ground, not 5), so its length must not count. A negative limit means no limit.
        auto hit = e.physics.raycast({0, 10, 0}, {0, -2, 0}, c.maxDistance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(c.expected, hit->object->name);
        EXPECT_NEAR(c.distance, hit->distance, 1e-4f);
        EXPECT_NEAR(10 - c.distance, hit->point.y, 1e-4f);
        EXPECT_NEAR(1, hit->normal.y, 1e-4f);
        EXPECT_EQ(hit->object->getComponent<engine::BoxCollider>(), hit->collider);
    }
}

TEST_F(RaycastTest, SeesBodiesWhereTheirTransformsNowAre) {
    auto& b = ball("Ball", {0, 0, 0}, 0.5f);
    steps(1);
    // No step follows the move, so the cast itself has to pick up the new transform. The last
    // check makes sure nothing is left at the old place.
    b.transform().setPosition({5, 0, 0});
    auto hit = e.physics.raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&b, hit->object);
    EXPECT_EQ(b.getComponent<engine::SphereCollider>(), hit->collider);
    EXPECT_NEAR(0.5f, hit->point.y, 1e-3f);
    EXPECT_FALSE(e.physics.raycast({0, 10, 0}, {0, -1, 0}));
}

// A sync reads each placement once: scenery moved through its parents between
// two ray casts (or between a ray cast and a step) must be found at its new place.
TEST_F(RaycastTest, SeesSceneryMovedThroughItsParentsSinceTheLastCast) {
    struct Case {
        const char* change;
        void (*apply)(engine::GameObject& grandparent, engine::GameObject& parent, engine::GameObject& slab);
        // The slab's top starts at 1 + 0.1 = 1.1. Scaling its parent by 3 in y stretches both its
        // offset and its thickness: 3 + 0.3 = 3.3. Half a turn about y takes it to x -4, away from
        // the ray; a negative value stands for no hit.
        float topY;  // where a ray straight down at x 4 meets the slab afterwards
    } cases[] = {
        {"grandparent raised", [](auto& g, auto&, auto&) { g.transform().localPosition.y += 2; }, 3.1f},
        {"parent raised", [](auto&, auto& p, auto&) { p.transform().localPosition.y += 1; }, 2.1f},
        {"parent scaled", [](auto&, auto& p, auto&) { p.transform().localScale = {1, 3, 1}; }, 3.3f},
        {"slab raised", [](auto&, auto&, auto& s) { s.transform().localPosition.y += 0.5f; }, 1.6f},
        {"grandparent turned away", [](auto& g, auto&, auto&) { g.transform().localRotation = engine::math::euler({0, 180, 0}); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::GameObject& grandparent = e.objects.create("Course");
        engine::GameObject& parent = e.objects.create("Piece", &grandparent);
        engine::GameObject& slab = box("Slab", {4, 1, 0}, {2, 0.2f, 2});
        slab.transform().setParent(&parent);
        // This first cast makes the world read the slab's placement before the change, so the
        // second one fails if a stale placement is kept.
        auto hit = e.physics.raycast({4, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(1.1f, hit->point.y, 1e-4f);
        c.apply(grandparent, parent, slab);
        hit = e.physics.raycast({4, 10, 0}, {0, -1, 0});
        if (c.topY < 0) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(&slab, hit->object);
            EXPECT_NEAR(c.topY, hit->point.y, 1e-4f);
        }
        // Each case puts its slab at the same spot, so one left over would be hit in the next
        // case.
        clearObjects();
    }
}

TEST_F(RaycastTest, PassesThroughTheIgnoredObject) {
    auto& own = ball("Own Ball", {0, 2, 0}, 0.5f);
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The ball's top at 2.5 lies between the ray's start and the ground. Named as ignored it is
    // passed through; the same cast without it, below, stops at the ball.
    auto hit = e.physics.raycast({0, 5, 0}, {0, -1, 0}, -1, PhysicsWorld::kDefaultRaycastMask, &own);
    ASSERT_TRUE(hit);
    EXPECT_EQ("Ground", hit->object->name);
    hit = e.physics.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&own, hit->object);
}

TEST_F(RaycastTest, HitsATriangleMeshCourse) {
    course("Course", testsupport::floorWithWall(5, {2, 0, -5}, {2.1f, 0.5f, 5}));
    // The slanting ray is at height 1 when it reaches the wall at x 2 and 0.9 when it leaves it at
    // 2.1, clear of the wall's top at 0.5. It comes down on the floor at x 3, inside the half size
    // of 5.
    auto hit = e.physics.raycast({0, 3, 0}, {1, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ("Course", hit->object->name);
    EXPECT_NEAR(0, hit->point.y, 1e-4f);
    EXPECT_FALSE(e.physics.raycast({0, 3, 0}, {0, 0, 0}));  // no direction, no ray
}

}  // namespace
