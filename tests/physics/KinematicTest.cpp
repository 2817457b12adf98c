// Kinematic bodies moved by their transforms through the engine's frames: the
// physics moves them bit by bit over a frame's fixed steps, so they strike,
// push and carry a ball at their real speed at every frame rate, and a thin
// blade never jumps over a ball at a 0.1 s frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Time.h"
#include "physics/PhysicsFixture.h"

namespace testsupport {
namespace {

using engine::GameObject;
using engine::Vec3;

// Poses its object from the game clock, as an animation does.
class ClockMover : public engine::Behaviour {
    ENGINE_CLASS(ClockMover)
public:
    std::function<Vec3(double)> where;   // seconds since it was made
    double made = engine::time().time;
    bool ahead = false;                  // poses itself for the end of the coming frame
    void Update() override {
        const engine::Time& clock = engine::time();
        transform().setPosition(where(clock.time - made + (ahead ? clock.deltaTime : 0)));
    }
    static void describe(engine::ClassBuilder<ClockMover>&) {}
};
ENGINE_REGISTER(ClockMover)

constexpr float kBallRadius = 0.09f;

struct FrameRate {
    const char* name;
    float dt;
};
const FrameRate kFrameRates[] = {{"60 a second", 1.0f / 60}, {"30 a second", 1.0f / 30}, {"10 a second", 0.1f}};

class KinematicTest : public PhysicsFixture {
protected:
    GameObject& floor() { return box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}); }
    GameObject& restingBall(Vec3 at) {
        GameObject& b = ball("Ball", at + Vec3{0, kBallRadius, 0}, kBallRadius, 0.333f);
        body(b).drag = 1;
        return b;
    }
    GameObject& mover(const std::string& name, Vec3 size, std::function<Vec3(double)> where) {
        GameObject& o = box(name, where(0), size);
        auto* r = o.addComponent<engine::Rigidbody>();
        r->isKinematic = true;
        r->useGravity = false;
        o.addComponent<ClockMover>()->where = std::move(where);
        return o;
    }
    // Frames of `dt` until `seconds` of game time have passed.
    void run(double seconds, float dt, const std::function<void()>& afterEach = {}) {
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) {
            frames(1, dt);
            if (afterEach) afterEach();
        }
    }
};

// A thin blade sweeping across the lane at 3 m/s, 0.3 m per 0.1 s frame: more
// than a ball's width plus its own, so it would jump the ball if it moved in
// one step. It strikes the ball ahead of it instead, at its own speed.
TEST_F(KinematicTest, AThinBladeStrikesARestingBallAtItsOwnSpeedAtEveryFrameRate) {
    for (const FrameRate& rate : kFrameRates) {
        SCOPED_TRACE(rate.name);
        clearObjects();
        floor();
        GameObject& b = restingBall({0, 0, 0});
        GameObject& blade = mover("Blade", {0.05f, 0.4f, 1}, [](double t) { return Vec3{-0.5f + 3 * float(std::min(t, 0.4)), 0.25f, 0}; });
        float fastest = 0;
        run(0.8, rate.dt, [&] { fastest = std::max(fastest, body(b).velocity().x); });
        EXPECT_GT(b.transform().position().x, blade.transform().position().x) << "the ball is ahead of the blade";
        EXPECT_GT(fastest, 2.5f);
        EXPECT_LT(fastest, 4.5f) << "struck at about the blade's 3 m/s";
    }
}

// A platform rising at 0.5 m/s for a second carries a ball resting on it: the
// ball keeps on the platform all the way, not thrown up and falling back.
TEST_F(KinematicTest, ARisingPlatformCarriesABallAtEveryFrameRate) {
    for (const FrameRate& rate : kFrameRates) {
        SCOPED_TRACE(rate.name);
        clearObjects();
        auto height = [](double t) { return 0.5f * float(std::clamp(t - 0.2, 0.0, 1.0)); };
        GameObject& lift = mover("Lift", {1.6f, 0.2f, 1.6f}, [=](double t) { return Vec3{0, height(t) - 0.1f, 0}; });
        GameObject& b = restingBall({0, 0, 0});
        float highest = 0;
        run(1.4, rate.dt, [&] {
            const float top = lift.transform().position().y + 0.1f;
            highest = std::max(highest, b.transform().position().y - kBallRadius - top);
        });
        EXPECT_NEAR(b.transform().position().y, 0.5f + kBallRadius, 0.02f) << "up with the platform";
        EXPECT_LT(highest, 0.03f) << "never thrown off it";
    }
}

// A mover that poses itself for the end of the coming frame (as the course's
// obstacles do) has its collider where the clock says, whatever the frame
// rate: the steps spread each frame's move over the time they cover.
TEST_F(KinematicTest, TheColliderKeepsTimeWithTheClockAtEveryFrameRate) {
    for (const FrameRate& rate : kFrameRates) {
        SCOPED_TRACE(rate.name);
        clearObjects();
        const double made = engine::time().time;
        GameObject& gate = mover("Gate", {0.5f, 0.2f, 0.5f}, [](double t) { return Vec3{0, 0.5f * float(t), 0}; });
        gate.getComponent<ClockMover>()->ahead = true;
        frames(1, rate.dt);   // the first frame places it; its move starts with the next
        for (int frame = 1; frame < int(0.6f / rate.dt + 0.5f); ++frame) {
            frames(1, rate.dt);
            auto hit = e.physics.raycast({0, 5, 0}, {0, -1, 0});
            ASSERT_TRUE(hit);
            // Within one step's move of the clock's height (the steps stop up to a step short of the frame's time).
            EXPECT_NEAR(hit->point.y - 0.1f, 0.5f * float(engine::time().time - made), 0.5f * kStep + 1e-3f) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace testsupport
