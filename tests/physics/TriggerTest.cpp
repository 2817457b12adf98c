// Trigger volumes: enter on the first step of overlap, stay on each later
// one, to both objects; fast passes; callbacks that move or switch things off.
#include <gtest/gtest.h>

#include "engine/Lookups.h"
#include "engine/Object.h"
#include "physics/PhysicsFixture.h"

namespace {

using engine::Vec3;
using testsupport::PhysicsFixture;

class TriggerTest : public PhysicsFixture {
protected:
    // A ball floating still inside a trigger box.
    engine::GameObject& ballInZone() {
        // The ball sits at the middle of a box that reaches 1 each way, and without gravity it
        // stays there, so overlap ends only when a test ends it.
        zone = &box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        auto& b = ball("Ball", {0, 0, 0}, 0.1f);
        body(b).useGravity = false;
        // The first use of probe adds the recorder and later uses return the same one. Both must
        // be there before the first step, or the enter calls would go unrecorded.
        probe(*zone);
        probe(b);
        return b;
    }
    // Null until ballInZone has run; the engine's object list holds the object itself.
    engine::GameObject* zone = nullptr;
};

TEST_F(TriggerTest, EnterOnTheFirstStepThenStayOnEachStepToBothSides) {
    auto& b = ballInZone();
    steps(1);
    EXPECT_EQ((std::vector<std::string>{"enter Ball"}), probe(*zone).calls);
    EXPECT_EQ((std::vector<std::string>{"enter Zone"}), probe(b).calls);
    steps(3);
    EXPECT_EQ((std::vector<std::string>{"enter Ball", "stay Ball", "stay Ball", "stay Ball"}), probe(*zone).calls);
    EXPECT_EQ(3, probe(b).count("stay Zone"));
}

TEST_F(TriggerTest, BallLeavingAndComingBackEntersAgain) {
    auto& b = ballInZone();
    steps(2);
    b.transform().setPosition({5, 0, 0});
    // Two steps outside add nothing to the log, and they make the world forget the pair, so the
    // return is an enter and not a stay.
    steps(2);
    b.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ((std::vector<std::string>{"enter Ball", "stay Ball", "enter Ball"}), probe(*zone).calls);
}

TEST_F(TriggerTest, FastBallIsReportedInAThinTrigger) {
    struct Case {
        float thickness;
        float speed;
    } cases[] = {{0.02f, 15}, {0.1f, 15}, {0.02f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        clearObjects();
        // At 15 m/s the ball moves 0.3 a step. Its centre is at 0.9 after three steps and 1.2
        // after four, so with a radius of 0.05 it never overlaps the 0.02 gate, from 1.00 to 1.02,
        // at the end of a step. The pass has to be found between the two.
        auto& gate = box("Gate", {1.01f, 0, 0}, {c.thickness, 1, 1}, true);
        auto& b = ball("Ball", {0, 0, 0}, 0.05f);
        body(b).useGravity = false;
        body(b).setVelocity({c.speed, 0, 0});
        probe(gate);
        // In 0.6 s even the slow ball gets to x 3, beyond the 2 checked below.
        steps(30);
        EXPECT_EQ(1, probe(gate).count("enter Ball"));
        EXPECT_GT(b.transform().position().x, 2);  // a trigger does not stop the ball
    }
}

TEST_F(TriggerTest, CallbackMayTeleportTheBall) {
    auto& portal = box("Portal", {1, 0, 0}, {0.5f, 1, 1}, true);
    auto& b = ball("Ball", {0, 0, 0}, 0.1f);
    body(b).useGravity = false;
    body(b).setVelocity({5, 0, 0});
    // The callback clears the velocity before it adds the impulse; in the other order the push
    // would be wiped out. On the 1 kg ball an impulse of 2 gives the 2 m/s along z checked below.
    probe(portal).onTriggerEnter = [](engine::GameObject& other) {
        auto* rb = other.getComponent<engine::Rigidbody>();
        rb->setVelocity({0, 0, 0});
        other.transform().setPosition({0, 10, 0});
        rb->addForce({0, 0, 2}, engine::ForceMode::Impulse);
    };
    steps(20);
    EXPECT_EQ(1, probe(portal).count("enter Ball"));
    // The ball is far above the portal by the next step, so its only report is the enter.
    EXPECT_EQ(0, probe(portal).count("stay Ball"));
    EXPECT_NEAR(b.transform().position().y, 10, 1e-4f);
    EXPECT_NEAR(body(b).velocity().z, 2, 1e-4f);
    EXPECT_NEAR(body(b).velocity().x, 0, 1e-4f);
}

TEST_F(TriggerTest, CallbackDeactivatingTheTriggerStopsTheOtherSidesCall) {
    auto& b = ballInZone();
    probe(*zone).onTriggerEnter = [this](engine::GameObject&) { zone->setActive(false); };
    // The first step brings the enter, during which the zone switches itself off; the two steps
    // after it must add no stay.
    steps(3);
    EXPECT_EQ((std::vector<std::string>{"enter Ball"}), probe(*zone).calls);
    EXPECT_EQ(1, probe(b).count("enter Zone"));  // the pair was found before the switch
}

TEST_F(TriggerTest, DeactivatedDestroyedOrDisabledPartsStopReporting) {
    auto& b = ballInZone();
    steps(2);
    b.setActive(false);
    steps(3);
    // The two calls are the enter and the stay from before; the three steps with the ball inactive
    // add none. Switching it on again inside the zone counts as a new enter, the third call.
    EXPECT_EQ(2u, probe(*zone).calls.size());
    b.setActive(true);
    steps(1);
    EXPECT_EQ("enter Ball", probe(*zone).calls.back());

    // Disabling only the collider silences the pair just as deactivating the object did, and
    // enabling it again brings the fourth call.
    zone->getComponent<engine::BoxCollider>()->setEnabled(false);
    steps(2);
    EXPECT_EQ(3u, probe(*zone).calls.size());
    zone->getComponent<engine::BoxCollider>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(4u, probe(*zone).calls.size());

    // The object is only marked here and goes away at the flush, so the silence is checked both
    // before and after it.
    engine::destroy(b);
    steps(1);  // destroyed this frame: already out of play
    EXPECT_EQ(4u, probe(*zone).calls.size());
    e.objects.flushDestroyed();
    steps(3);
    EXPECT_EQ(4u, probe(*zone).calls.size());
}

TEST_F(TriggerTest, DisabledBehaviourGetsNoCalls) {
    auto& b = ballInZone();
    // Only the ball's recorder is off. The zone's still gets its enter and its stay, as each side
    // is called independently.
    probe(b).setEnabled(false);
    steps(2);
    EXPECT_TRUE(probe(b).calls.empty());
    EXPECT_EQ(2u, probe(*zone).calls.size());
}

TEST_F(TriggerTest, StaticObjectInATriggerIsNotReported) {
    auto& b = ballInZone();
    engine::destroy(*b.getComponent<engine::Rigidbody>());
    // The flush completes the removal before the first step, leaving the ball as a bare collider
    // without a body.
    e.objects.flushDestroyed();
    steps(2);
    EXPECT_TRUE(probe(*zone).calls.empty());
}

TEST_F(TriggerTest, FramesDriveTheSameReports) {
    ballInZone();
    frames(6);  // 0.1 s of game time: five fixed steps
    // The five steps divide into one enter and four stays, the same as when the world is stepped
    // directly.
    EXPECT_EQ(1, probe(*zone).count("enter Ball"));
    EXPECT_EQ(4, probe(*zone).count("stay Ball"));
}

}  // namespace
