// The course elements on the real physics: cup, booster, jump pad,
// teleporter and wind zone, each in a small fixture built in code.
#include <set>

#include "engine/Audio.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"
#include "hole/booster.h"
#include "hole/jumper.h"
#include "hole/portal.h"
#include "hole/triggercontrol.h"
#include "hole/zone.h"

namespace holetest {
namespace {

// Puts a ball into trigger volumes that carry one course element each and measures what the
// element does to it. The tests add the script to a volume, place a ball without drag, run frames
// so that physics reports the overlap, then compare velocity, position or sounds with values
// worked out by hand. Gravity is switched off for the balls, so a change of velocity can be put
// down to the element. The last test calls the trigger handlers directly instead.
class CourseElementsTest : public HoleFixture {
protected:
    // A trigger volume of `size` centred at `at`, turned by `euler` degrees.
    GameObject& volume(const std::string& name, Vec3 at, Vec3 size, Vec3 euler = {0, 0, 0}) {
        GameObject& o = object(name, at);
        o.transform().localRotation = engine::math::euler(euler);
        auto* box = o.addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return o;
    }
    // A ball dropped from above into whatever stands at `at`, no drag.
    GameObject& looseBall(Vec3 at, const std::string& tag = "ball") {
        // Gravity stays on here; callers that need a steady path turn it off themselves. The tag
        // is set before the body reaches a volume, because the cup goes by it.
        GameObject& b = ball(at);
        b.tag = tag;
        b.getComponent<engine::Rigidbody>()->drag = 0;
        return b;
    }
    int soundsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& s : e.audio.started()) n += s.clip == clip;
        return n;
    }
};

TEST_F(CourseElementsTest, TheCupFlagsTheFirstBallOnceAndIgnoresOtherBodies) {
    manager(3);
    GameObject& cup = volume("Cup", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cup.addComponent<engine::AudioSource>();
    auto* control = cup.addComponent<triggercontrol>();
    control->ballInHole = e.resources.load<engine::AudioClip>("BallInHole");
    control->apSound = e.resources.load<engine::AudioClip>("Applause");
    frames(1);
    GameObject& stranger = looseBall({0, 0.5f, 0}, "Untagged");
    stranger.getComponent<engine::Rigidbody>()->useGravity = false;
    // Moved into the cup after tag and gravity are set; the body was created above it, since the
    // volume ends at y 0.25.
    stranger.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_FALSE(GolfGameManager::isInHole) << "a body not tagged ball changes nothing";
    EXPECT_EQ(soundsOf("BallInHole"), 0);
    // Two balls enter one after the other, the first removed before the second comes, so the
    // counts below show that a new ball does not set off the sounds again.
    for (int i = 0; i < 2; ++i) {
        GameObject& b = looseBall({0, 0.5f, 0});
        b.getComponent<engine::Rigidbody>()->useGravity = false;
        b.transform().setPosition({0, 0, 0});
        frames(3);
        engine::destroy(b);
        frames(1);
    }
    EXPECT_TRUE(GolfGameManager::isInHole);
    EXPECT_EQ(soundsOf("BallInHole"), 1) << "once per hole";
    EXPECT_EQ(soundsOf("Applause"), 1);
}

// In the air, so that no rolling on the ground takes a share of the push.
TEST_F(CourseElementsTest, ABoosterAcceleratesAlongItsForwardWhateverTheMass) {
    for (float mass : {1.0f, 5.0f}) {
        SCOPED_TRACE(mass);
        resetClassWide();
        e.objects.clearAll();
        manager(3);
        // A yaw of 90 points the booster's forward along +x. The volume is wide enough that the
        // ball, which covers only a metre or two, stays inside for the whole measurement.
        volume("Booster", {0, 0, 0}, {20, 2, 20}, {0, 90, 0}).addComponent<booster>()->boosterPower = 10;
        GameObject& b = looseBall({0, 0, 0});
        b.getComponent<engine::Rigidbody>()->mass = mass;
        b.getComponent<engine::Rigidbody>()->useGravity = false;
        // Lets the overlap begin before the first reading, so the 30 frames that follow are pushed
        // from start to end.
        frames(3);
        const float before = b.getComponent<engine::Rigidbody>()->velocity().x;
        frames(30);   // 25 physics steps, half a second
        const Vec3 v = b.getComponent<engine::Rigidbody>()->velocity();
        // An acceleration of 10 for half a second adds 5, the same for mass 1 and mass 5. A
        // physics step adds 0.2, so the tolerance allows for three steps more or less.
        EXPECT_NEAR(v.x - before, 10 * 0.5f, 0.6f);
        EXPECT_NEAR(v.z, 0, 0.05f);
    }
}

TEST_F(CourseElementsTest, AJumpPadThrowsStraightUpEvenWhenTilted) {
    for (float tilt : {0.0f, 45.0f}) {
        SCOPED_TRACE(tilt);
        resetClassWide();
        e.objects.clearAll();
        manager(3);
        volume("Jump Pad", {0, 0, 0}, {1, 0.3f, 1}, {tilt, 30, 0}).addComponent<jumper>()->jumpPower = 3;
        GameObject& b = looseBall({0, 1, 0});
        auto* body = b.getComponent<engine::Rigidbody>();
        body->useGravity = false;
        // A steady fall without gravity, so the speed on reaching the pad is known to be exactly 2
        // downwards.
        body->setVelocity({0, -2, 0});
        // Waits for the fall to turn into a rise, which takes about half a second; the guard gives
        // up after 120 frames.
        int guard = 0;
        while (body->velocity().y < 0 && guard++ < 120) frames(1);
        EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
        EXPECT_NEAR(body->velocity().z, 0, 1e-3f);
        // The impulse adds to the falling speed and does not replace it, so the 2 downwards is
        // still part of the result.
        EXPECT_NEAR(body->velocity().y, -2 + 3 / body->mass, 0.01f) << "impulse 3 on the ball's mass";
    }
}

TEST_F(CourseElementsTest, ATeleporterSendsTheBallToARandomExit) {
    manager(3);
    volume("Teleporter", {0, 0, 0}, {1, 1, 1}).addComponent<portal>()->portalSpeed = 2;
    // The exits lie far apart compared with the 0.2 used to match them, so an arrival cannot be
    // counted for two.
    const Vec3 exits[] = {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        GameObject& x = object("Exit " + std::to_string(i), exits[i]);
        x.tag = "portalexit";
        x.transform().localRotation = engine::math::euler({0, 90.0f * float(i), 0});
    }
    std::set<int> reached;
    // Thirty rounds make it very unlikely to miss an exit by chance: with equal odds, about 3 *
    // (2/3)^30, or under 2 in 100,000.
    for (int round = 0; round < 30; ++round) {
        GameObject& b = looseBall({0, 2, 0});
        auto* body = b.getComponent<engine::Rigidbody>();
        body->useGravity = false;
        b.transform().setPosition({0, 0, 0});
        // A small entry speed that must be gone on arrival; if it were carried over, the velocity
        // check with its tolerance of 0.05 would fail.
        body->setVelocity({0, 0, 0.5f});
        frames(2);
        const Vec3 p = b.transform().position();
        for (int i = 0; i < 3; ++i)
            if (glm::length(Vec3{p.x, 0, p.z} - exits[i]) < 0.2f) {
                reached.insert(i);
                EXPECT_NEAR(p.y, 0.2f, 0.05f) << "arrives 0.2 above the exit";
                // The exits are turned by 0, 90 and 180 degrees, so the expected push points a
                // different way for each and equals portalSpeed over the mass.
                const Vec3 forward = engine::math::euler({0, 90.0f * float(i), 0}) * Vec3{0, 0, 1};
                EXPECT_NEAR(glm::length(body->velocity() - forward * 2.0f / body->mass), 0, 0.05f) << "only the exit's impulse";
            }
        engine::destroy(b);
        frames(1);
    }
    EXPECT_EQ(reached.size(), 3u);
}

TEST_F(CourseElementsTest, WithoutExitsATeleporterDoesNothing) {
    manager(3);
    volume("Teleporter", {0, 0, 0}, {1, 1, 1}).addComponent<portal>()->portalSpeed = 2;
    GameObject& b = looseBall({0, 2, 0});
    auto* body = b.getComponent<engine::Rigidbody>();
    body->useGravity = false;
    b.transform().setPosition({0, 0, 0});
    body->setVelocity({0, 0, 0.5f});
    frames(3);
    EXPECT_NEAR(body->velocity().z, 0.5f, 1e-3f);
    // Three frames at 0.5 a second carry the ball 0.025, so it has just kept drifting.
    EXPECT_NEAR(b.transform().position().z, 0.5f * 3 / 60.0f, 0.02f);
}

TEST_F(CourseElementsTest, AWindZoneBlowsAlongItsHiddenIndicator) {
    manager(3);
    GameObject& area = volume("Wind Zone", {0, 0, 0}, {20, 20, 20});
    GameObject& indicator = object("Wind Indicator", {0, 0, 0});
    // A yaw of -90 turns forward to -x. The zone itself is not turned, so a push towards -x must
    // come from the indicator.
    indicator.transform().localRotation = engine::math::euler({0, -90, 0});
    indicator.addComponent<engine::MeshRenderer>();
    auto* wind = area.addComponent<zone>();
    wind->windIndicator = indicator.ref();
    wind->windPower = 2;
    GameObject& b = looseBall({0, 0, 0});
    auto* body = b.getComponent<engine::Rigidbody>();
    body->useGravity = false;
    // A mass other than 1 tells a force from a plain acceleration: 2 / 2 over half a second gives
    // 0.5, where ignoring the mass would give 1.
    body->mass = 2;
    // Moving, or the rest test would swallow the first gentle pushes.
    body->setVelocity({0, 0, 0.5f});
    frames(1);
    EXPECT_FALSE(indicator.getComponent<engine::MeshRenderer>()->enabled()) << "invisible during play";
    const float before = body->velocity().x;
    frames(30);
    // Force 2 on mass 2 for half a second, towards -x.
    EXPECT_NEAR(body->velocity().x - before, -0.5f, 0.08f);
}

TEST_F(CourseElementsTest, ElementsLeaveABodyWithoutARigidBodyAlone) {
    manager(3);
    GameObject& pads = object("Pads");
    pads.addComponent<booster>()->boosterPower = 5;
    pads.addComponent<jumper>()->jumpPower = 5;
    pads.addComponent<portal>()->portalSpeed = 5;
    pads.addComponent<zone>()->windPower = 5;
    // An exit has to exist, or the teleporter would do nothing for want of a target and prove
    // nothing about the missing rigid body.
    object("Exit", {10, 0, 0}).tag = "portalexit";
    GameObject& crate = object("Crate", {1, 2, 3});
    crate.addComponent<engine::BoxCollider>();
    // The handlers are called by hand for all four scripts, with a crate that has a collider but
    // no rigid body, so no physics step is needed to reach them.
    for (auto* b : pads.getComponents<engine::Behaviour>()) {
        b->OnTriggerEnter(crate);
        b->OnTriggerStay(crate);
    }
    EXPECT_EQ(crate.transform().position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace holetest
