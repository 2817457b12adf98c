// Bodies: gravity, resting contact, the four force kinds, drag, teleports,
// run-time radius changes and bit-identical repeat runs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::Vec3;
using testsupport::PhysicsFixture;

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, DroppedSphereFallsWithGravityThenRestsOnTheFloor) {
    box("Floor", {0, 0, 0}, {10, 1, 10});
    auto& b = ball("Ball", {0, 5, 0});
    steps(10);
    // Ten steps of 0.02 s make 0.2 s, so the speed is 1.962 m/s downwards.
    EXPECT_NEAR(body(b).velocity().y, -9.81f * 0.2f, 1e-4f);
    // The formula gives a drop of 0.196. Ten steps that each update the velocity before the
    // position drop 0.216, so the tolerance of 0.02 is just wide enough for stepwise motion.
    EXPECT_NEAR(b.transform().position().y, 5 - 0.5f * 9.81f * 0.2f * 0.2f, 0.02f);
    steps(200);
    EXPECT_NEAR(b.transform().position().y, 1.0f, 0.01f);  // floor top 0.5 plus the radius
    EXPECT_LT(glm::length(body(b).velocity()), 0.01f);
}

TEST_F(RigidbodyTest, ObjectsFollowWorldTransformsOfTheirParents) {
    // The floor is a unit box under a parent raised by 1 and scaled by 2: its top is at 2.
    auto& parent = e.objects.create("Stand");
    parent.transform().setPosition({0, 1, 0});
    // The box's half height of 0.5 doubles to 1 and is added to the parent's height of 1, which
    // puts the top at 2; the ball's radius of 0.25 gives the 2.25 below.
    parent.transform().localScale = Vec3(2);
    auto& floor = e.objects.create("Floor", &parent);
    floor.addComponent<engine::BoxCollider>();
    auto& b = ball("Ball", {0, 4, 0}, 0.25f);
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 2.25f, 0.01f);
}

TEST_F(RigidbodyTest, ForceKindsChangeVelocityAsPhysicsEnginesDefineThem) {
    struct Case {
        ForceMode mode;
        // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
        // step: 0.1, 0.2, 5 and 10 m/s in the order of the cases.
        float expectedDv;  // of a push of 10 on a 2 kg body over one 0.02 s step
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto& b = ball("Ball", {0, 0, 0}, 0.5f, 2);
        body(b).useGravity = false;
        // The body has been through a step before it is pushed; a push before the first step has
        // its own test below.
        steps(1);
        body(b).addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body(b).velocity().x, c.expectedDv, 1e-5f);
        steps(1);  // a push is used up by its step
        EXPECT_NEAR(body(b).velocity().x, c.expectedDv, 1e-5f);
        // Every case starts a ball at the origin, so the last one is removed completely before the
        // next is made.
        e.objects.destroy(b);
        e.objects.flushDestroyed();
    }
}

TEST_F(RigidbodyTest, ImpulseBeforeTheFirstStepIsKept) {
    auto& b = ball("Ball", {0, 0, 0}, 0.5f, 4);
    body(b).useGravity = false;
    body(b).addForce({8, 0, 0}, ForceMode::Impulse);
    // The impulse shows in the velocity at once, 8 / 4 = 2 m/s, before the world has stepped. The
    // first step must neither lose it nor apply it again.
    EXPECT_FLOAT_EQ(body(b).velocity().x, 2);
    steps(5);
    EXPECT_FLOAT_EQ(body(b).velocity().x, 2);
    EXPECT_NEAR(b.transform().position().x, 2 * 5 * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, DragSlowsAMovingBallByOneOverOnePlusDragTimesStep) {
    auto& slowed = ball("Slowed", {0, 0, 0});
    // Ten metres to the side, so the two balls never touch.
    auto& free = ball("Free", {0, 0, 10});
    for (auto* o : {&slowed, &free}) {
        body(*o).useGravity = false;
        body(*o).setVelocity({5, 0, 0});
    }
    body(slowed).drag = 2;
    steps(50);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04; fifty of them bring 5 m/s down to about
    // 0.70.
    EXPECT_NEAR(body(slowed).velocity().x, 5 * std::pow(1 / (1 + 2 * kStep), 50.0f), 1e-4f);
    EXPECT_FLOAT_EQ(body(free).velocity().x, 5);
}

TEST_F(RigidbodyTest, DragSlowsABallRollingOnTheFloor) {
    box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    auto& slowed = ball("Slowed", {0, 0.1f, 0}, 0.1f);
    auto& free = ball("Free", {0, 0.1f, 5}, 0.1f);
    body(slowed).drag = 0.5f;
    // Both balls settle on the floor first, so that they are in contact with it when they are set
    // moving.
    steps(5);
    body(slowed).setVelocity({3, 0, 0});
    body(free).setVelocity({3, 0, 0});
    steps(100);
    // The balls are compared with each other and not with a formula, because contact with the
    // floor also changes the speed of both.
    EXPECT_LT(slowed.transform().position().x, free.transform().position().x - 1);
    EXPECT_LT(body(slowed).velocity().x, 0.5f * body(free).velocity().x);
}

TEST_F(RigidbodyTest, TeleportThroughTheTransformMovesTheBody) {
    box("Floor", {0, 0, 0}, {40, 1, 40});
    auto& b = ball("Ball", {0, 1, 0});
    steps(20);
    b.transform().setPosition({10, 3, 0});
    // With the old velocity cleared, one step of gravity moves the ball only about 0.004, within
    // the 0.01 allowed for its height below.
    body(b).setVelocity({0, 0, 0});
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, 3, 0.01f);
    // Three seconds are ample for the fall of 2 m back to the resting height, floor top 0.5 plus
    // radius 0.5. The sideways position must survive the landing.
    steps(150);
    EXPECT_NEAR(b.transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 1, 0.01f);
}

TEST_F(RigidbodyTest, ChangedRadiusTakesEffect) {
    box("Floor", {0, 0, 0}, {10, 1, 10});
    auto& b = ball("Ball", {0, 1, 0});
    steps(20);
    // The radius changes on a body already resting with its centre at 1. The larger sphere then
    // reaches 1 below the floor's top and has to be pushed up until its centre is at 0.5 + 1.5 =
    // 2.
    b.getComponent<engine::SphereCollider>()->setRadius(1.5f);
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 2.0f, 0.01f);
}

TEST_F(RigidbodyTest, IdenticalRunsGiveBitIdenticalPositions) {
    auto run = [] {
        // Each run builds its own engine, which hides the fixture's, so no object or contact is
        // carried from one run into the other.
        engine::Engine e;
        auto& floor = e.objects.create("Floor");
        floor.addComponent<engine::BoxCollider>()->size = {20, 1, 20};
        auto& wall = e.objects.create("Wall");
        wall.transform().setPosition({3, 1, 0});
        // A thin wall turned by 30 degrees makes the bounce oblique, so the runs compare more than
        // motion along one axis.
        wall.transform().setEulerAngles({0, 30, 0});
        wall.addComponent<engine::BoxCollider>()->size = {0.1f, 1, 6};
        auto& b = e.objects.create("Ball");
        b.transform().setPosition({0, 0.6f, 0.3f});
        auto* c = b.addComponent<engine::SphereCollider>();
        c->radius = 0.05f;
        c->bounciness = 0.6f;
        c->rollingFriction = 0.02f;
        auto* rb = b.addComponent<engine::Rigidbody>();
        rb->drag = 0.3f;
        rb->addForce({12, 0, 1}, ForceMode::VelocityChange);
        std::vector<Vec3> track;
        for (int i = 0; i < 300; ++i) {
            // Whole frames are used in place of bare steps, so the way frame time is divided into
            // fixed steps is compared too.
            e.runFrame(1.0f / 60);
            track.push_back(b.transform().position());
        }
        return track;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: even 0 and -0 would count as different.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)));
    // Entry 10 is taken after the eleventh frame, about 0.18 s at nearly 12 m/s, which is well
    // past x 1.
    EXPECT_GT(first[10].x, 1);  // the ball did move: the runs were not trivially equal
}

}  // namespace

namespace {

class ShapeRestTest : public PhysicsFixture {};

TEST_F(ShapeRestTest, EachShapeRestsWhereItsSizeCentreAndScaleSay) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> addShape;
        bool meshFloor;     // a scaled cube mesh through its MeshFilter, instead of a box
        // Half the height or the radius, times the scale, less the centre's own height: the raised
        // sphere rests at 0.3 - 0.5 = -0.2, the scaled one at 0.3 * 2 = 0.6, the box at 0.4 / 2 =
        // 0.2 and the capsule, whose height includes its round ends, at 3 / 2 = 1.5.
        float restingY;     // of the object, the floor's top being at 0
    } cases[] = {
        {"sphere", [](auto& o) { o.template addComponent<engine::SphereCollider>()->radius = 0.3f; }, false, 0.3f},
        {"sphere on a mesh floor", [](auto& o) { o.template addComponent<engine::SphereCollider>()->radius = 0.3f; }, true, 0.3f},
        {"sphere with its centre raised",
         [](auto& o) {
             // The word template is needed because the type of o is a parameter of the generic
             // lambda.
             auto* c = o.template addComponent<engine::SphereCollider>();
             c->radius = 0.3f;
             c->center = {0, 0.5f, 0};
         },
         false, -0.2f},
        {"scaled sphere",
         [](auto& o) {
             o.transform().localScale = Vec3(2);
             o.template addComponent<engine::SphereCollider>()->radius = 0.3f;
         },
         false, 0.6f},
        {"box", [](auto& o) { o.template addComponent<engine::BoxCollider>()->size = {1, 0.4f, 1}; }, false, 0.2f},
        {"capsule standing", [](auto& o) { o.template addComponent<engine::CapsuleCollider>()->height = 3; }, false, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearObjects();
        if (c.meshFloor) {
            auto& floor = course("Floor", engine::meshes::cube());
            // Lowered by half its height, the mesh floor has its top at 0 like the box, so both
            // kinds share the same expected heights.
            floor.transform().setPosition({0, -0.5f, 0});
            floor.transform().localScale = {20, 1, 20};
        } else {
            box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        }
        auto& o = e.objects.create("Thing");
        o.transform().setPosition({0, 2, 0});
        c.addShape(o);
        // Damping the rotation helps a shape that lands rocking come to rest within the 200 steps,
        // 4 s.
        o.addComponent<engine::Rigidbody>()->angularDrag = 5;
        steps(200);
        EXPECT_NEAR(o.transform().position().y, c.restingY, 0.01f);
    }
}

}  // namespace
