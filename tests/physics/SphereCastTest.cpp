// Sphere casts: the first solid the swept sphere touches, how far its centre
// went, the layer mask, triggers and the caster's own object passed through,
// and what a sphere that starts overlapping something does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Object.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::PhysicsWorld;
using engine::Vec3;
using testsupport::PhysicsFixture;

class SphereCastTest : public PhysicsFixture {
protected:
    // Along +x from the origin, a unit box whose near face is at x = 4.5.
    engine::GameObject& target() { return box("Target", {5, 0, 0}, {1, 1, 1}); }
};

TEST_F(SphereCastTest, TheSphereTouchesTheNearFaceWhereItsCentreIsARadiusShortOfIt) {
    target();
    struct Case {
        const char* why;
        Vec3 from;
        float radius;
        float maxDistance;
        bool hits;
        // The face at 4.5 less the radius: 4.0 for 0.5 and 4.4 for 0.1. Starting 0.4 higher
        // changes nothing, as the face reaches up to 0.5.
        float distance;   // of the centre, when it hits
    } cases[] = {
        {"head on", {0, 0, 0}, 0.5f, -1, true, 4.0f},
        {"a smaller sphere goes further", {0, 0, 0}, 0.1f, -1, true, 4.4f},
        {"off the ray, still on the face", {0, 0.4f, 0}, 0.5f, -1, true, 4.0f},
        {"stops short of it", {0, 0, 0}, 0.5f, 3.9f, false, 0},
        {"just reaches it", {0, 0, 0}, 0.5f, 4.1f, true, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The direction has length 2 but distances stay in world units. The limit bounds the
        // centre's travel, not the sphere's front: 3.9 misses a face that 4.1 reaches, since
        // contact comes at 4.0.
        auto hit = e.physics.sphereCast(c.from, {2, 0, 0}, c.radius, c.maxDistance);
        if (!c.hits) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ("Target", hit->object->name);
        EXPECT_EQ(hit->object->getComponent<engine::BoxCollider>(), hit->collider);
        EXPECT_NEAR(c.distance, hit->distance, 2e-3f);
        // The hit point lies on the face that was touched, not at the sphere's centre, and the
        // normal points back against the sweep.
        EXPECT_NEAR(4.5f, hit->point.x, 2e-3f);
        EXPECT_NEAR(-1, hit->normal.x, 1e-3f);
    }
}

TEST_F(SphereCastTest, ASphereCatchesTheEdgeOfABoxThatARayWouldPass) {
    target();
    // 0.2 above the top edge: the sphere meets the edge when its centre is
    // sqrt(0.5^2 - 0.2^2) short of the face's plane (a little later, as the
    // box's edges are rounded by Bullet's collision margin).
    EXPECT_FALSE(e.physics.raycast({0, 0.7f, 0}, {1, 0, 0}));
    // The same start and direction as the ray above, which passes over the box's top at 0.5; only
    // the radius makes this a hit.
    auto hit = e.physics.sphereCast({0, 0.7f, 0}, {1, 0, 0}, 0.5f);
    ASSERT_TRUE(hit);
    // The root is about 0.458, so the centre travels about 4.04. The tolerance is ten times that
    // of the flat face because of the rounded edges.
    EXPECT_NEAR(4.5f - std::sqrt(0.5f * 0.5f - 0.2f * 0.2f), hit->distance, 0.02f);
    EXPECT_LT(hit->normal.x, 0);
    EXPECT_GT(hit->normal.y, 0) << "out of the edge, towards the sphere";
    // The centre passes 1.05 - 0.5 = 0.55 above the edge, more than the radius of 0.5.
    EXPECT_FALSE(e.physics.sphereCast({0, 1.05f, 0}, {1, 0, 0}, 0.5f)) << "past the edge by more than the radius";
}

TEST_F(SphereCastTest, TriggersMaskedLayersAndTheIgnoredObjectArePassedThrough) {
    // In order along the sweep stand the ball, this trigger, the slab on layer 2 and the target,
    // so each case's answer shows which of them were passed through.
    box("Trigger", {2, 0, 0}, {0.2f, 2, 2}, true);
    auto& ignoredLayer = box("Ignored Layer", {3, 0, 0}, {0.2f, 2, 2});
    ignoredLayer.layer = 2;
    // It spans x 0.1 to 0.5, while the sphere starts at -1 and reaches only -0.7. It is therefore
    // met during the sweep and not overlapped at the start.
    auto& own = ball("Own Ball", {0.3f, 0, 0}, 0.2f);
    body(own).useGravity = false;
    target();
    struct Case {
        int mask;
        const engine::GameObject* ignored;
        const char* expected;
    } cases[] = {
        {PhysicsWorld::kDefaultRaycastMask, &own, "Target"},
        {~0, &own, "Ignored Layer"},
        {PhysicsWorld::kDefaultRaycastMask, nullptr, "Own Ball"},
        {1 << 5, &own, nullptr},
    };
    // The full mask lets the slab count, so it hides the target behind it; a mask holding only
    // layer 5 finds nothing at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + (c.ignored ? " ignoring the ball" : ""));
        // From behind the ball, so that the sweep runs into it when it counts.
        auto hit = e.physics.sphereCast({-1, 0, 0}, {1, 0, 0}, 0.3f, -1, c.mask, c.ignored);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(c.expected, hit->object->name);
    }
}

TEST_F(SphereCastTest, ASphereStartingInsideAShapeHitsItOnlyWhenItGoesDeeper) {
    // A floor whose top is at 0 and a wall whose face is at x = 1.
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    box("Wall", {1.5f, 1, 0}, {1, 2, 20});
    struct Case {
        const char* why;
        Vec3 from, direction;
        const char* expected;   // nullptr: no hit
        // Contact at the very start counts as a hit at distance 0 when the direction goes into the
        // surface. At x 0.9 the sphere of radius 0.3 is 0.2 deep in the wall. A surface it leaves
        // or slides along is passed by and the sweep goes on: sunk in the floor and moving across,
        // it meets the wall at 1 - 0.3 = 0.7.
        float distance;
    } cases[] = {
        {"overlapping the wall, moving into it", {0.9f, 0.5f, 0}, {1, 0, 0}, "Wall", 0},
        {"overlapping the wall, moving down and into it", {0.9f, 0.5f, 0}, {1, -0.2f, 0}, "Wall", 0},
        {"overlapping the wall, moving away from it", {0.9f, 0.5f, 0}, {-1, 0.5f, 0}, nullptr, 0},
        {"overlapping the wall, sliding along it", {0.9f, 0.5f, 0}, {0, 0.5f, 1}, nullptr, 0},
        {"sunk into the floor, rising out of it", {0, 0.1f, 0}, {-1, 1, 0}, nullptr, 0},
        {"sunk into the floor, moving across to the wall", {0, 0.1f, 0}, {1, 0, 0}, "Wall", 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto hit = e.physics.sphereCast(c.from, c.direction, 0.3f, 5);
        if (!c.expected) {
            // The message is evaluated only when the expectation fails, which means there is a hit
            // to read; an empty result is never dereferenced here.
            EXPECT_FALSE(hit) << hit->object->name << " at " << hit->distance;
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(c.expected, hit->object->name);
        EXPECT_NEAR(c.distance, hit->distance, 2e-3f);
    }
}

TEST_F(SphereCastTest, OnATriangleMeshCourseTheFloorItGrazesOrSinksIntoIsPassedByAndTheWallMet) {
    // Floor and wall are one collider here, so the overlapped floor cannot be passed by through
    // leaving out the whole object: the wall in the same mesh must still be found.
    course("Course", testsupport::floorWithWall(5, {2, 0, -5}, {2.1f, 0.5f, 5}));
    struct Case {
        const char* why;
        Vec3 from, direction;
        bool hits;
        // The wall's near face at 2 less the radius of 0.2 gives 1.8, whether the sphere touches
        // the floor at height 0.2 or is sunk 0.1 into it. From x 1.9 it is already 0.1 past the
        // face, hence 0.
        float distance;
    } cases[] = {
        {"grazing the floor, towards the wall", {0, 0.2f, 0}, {1, 0, 0}, true, 1.8f},
        {"sunk into the floor, towards the wall", {0, 0.1f, 0}, {1, 0, 0}, true, 1.8f},
        {"sunk into the floor, rising away from the wall", {0, 0.1f, 0}, {-1, 1, 0}, false, 0},
        {"overlapping the wall, moving into it", {1.9f, 0.3f, 0}, {1, 0, 0}, true, 0},
        {"overlapping the wall, leaving it", {1.9f, 0.3f, 0}, {-1, 0.5f, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto hit = e.physics.sphereCast(c.from, c.direction, 0.2f, 4);
        if (!c.hits) {
            EXPECT_FALSE(hit) << hit->object->name << " at " << hit->distance;
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ("Course", hit->object->name);
        EXPECT_NEAR(c.distance, hit->distance, 2e-3f);
        // The sideways normal proves that the wall was met; both belong to the same object, and
        // the floor's normal would point up.
        EXPECT_NEAR(-1, hit->normal.x, 1e-3f);
    }
}

TEST_F(SphereCastTest, SeesBodiesWhereTheirTransformsNowAre) {
    auto& b = ball("Ball", {0, 0, 0}, 0.5f);
    steps(1);
    // The ball is moved without a step, so the sweep has to read its transform. Two radii of 0.5
    // keep the centres 1 apart at contact, which gives the distance of 4.
    b.transform().setPosition({5, 0, 0});
    auto hit = e.physics.sphereCast({0, 0, 0}, {1, 0, 0}, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&b, hit->object);
    EXPECT_NEAR(4, hit->distance, 2e-3f);
}

TEST_F(SphereCastTest, NoSweepWithoutARadiusOrADirection) {
    // With a target in the way an empty result can come only from the refused radius or direction,
    // not from an empty world.
    target();
    // Not-a-number is listed because it compares false with everything, so a test for zero or less
    // would let it through.
    for (float radius : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(radius);
        EXPECT_FALSE(e.physics.sphereCast({0, 0, 0}, {1, 0, 0}, radius));
    }
    EXPECT_FALSE(e.physics.sphereCast({0, 0, 0}, {0, 0, 0}, 0.5f));
}

}  // namespace
