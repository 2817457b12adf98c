// The course's moving obstacles under the real physics and the game's ball:
// a windmill's sail turns a ball back and its gap lets a timed one through, a
// lift carries the ball up (and one that waits at the top holds it still
// there), a gate and a bar push a resting ball; each with
// the same outcome at 60, 30 and 10 frames a second.
#include "course/Course.h"
#include "engine/Lookups.h"
#include "engine/Time.h"
#include "hole/HoleFixture.h"
#include "hole/ObstacleMotion.h"

namespace holetest {
namespace {

struct FrameRate {
    const char* name;
    float dt;
};
const FrameRate kFrameRates[] = {{"60 a second", 1.0f / 60}, {"30 a second", 1.0f / 30}, {"10 a second", 0.1f}};

constexpr float kWallLine = 2.52f;

CoursePiece obstacle(const std::string& kind, Vec3 at, float travel = 0) {
    CoursePiece p;
    p.kind = kind;
    p.at = at;
    p.travel = travel;
    return p;
}

class ObstacleTest : public HoleFixture {
protected:
    // A walled lane along +z from z = -3 to 14, the obstacle on it and the
    // ball resting at `ballAt`; the obstacle is `phase` through its cycle
    // after the first frame, when the test starts the clock.
    void laneWith(const CoursePiece& thing, Vec3 ballAt, float phase, const FrameRate& rate) {
        for (engine::GameObject* o : std::vector<engine::GameObject*>(e.objects.all())) e.objects.destroy(*o);
        e.objects.flushDestroyed();
        CoursePiece fairway = obstacle("fairway", {0, 0, 5.5f});
        fairway.size = {4.8f, 0.3f, 17};
        CoursePiece left, right;
        left.kind = right.kind = "wall";
        left.from = {-kWallLine, 0, -3};
        left.to = {-kWallLine, 0, 14};
        right.from = {kWallLine, 0, -3};
        right.to = {kWallLine, 0, 14};
        GameObject& o = e.objects.create("Test Course");
        o.setActive(false);
        o.addComponent<Course>()->pieces = {fairway, left, right, thing};
        o.setActive(true);
        manager(10);
        ballRef = ball(ballAt).ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1, rate.dt);
        motion = engine::findObjectOfType<ObstacleMotion>();
        ASSERT_TRUE(motion);
        motion->phase = phase - float(engine::time().time) / motion->period;
        motion->poseAt(engine::time().time + rate.dt);
    }
    // Frames of `dt` for `seconds` of game time, calling `each` after every one.
    template <class F>
    void run(double seconds, float dt, F each) {
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) {
            frames(1, dt);
            each();
        }
    }
    ObstacleMotion* motion = nullptr;
};

// The windmill's house stands at z = 5 (1.2 deep, to z = 5.6), its sails
// turning in front at z = 4.28; a ball rolled from z = 2.8 at 6 m/s meets
// them after about a third of a second. With a sail coming down as it
// arrives it bounces back; a sixteenth of a turn earlier the gap is at the
// bottom and it runs through the tunnel.
TEST_F(ObstacleTest, AWindmillTurnsABallBackOrLetsATimedOneThrough) {
    struct Case {
        const char* name;
        float phase;
        bool through;
    };
    for (const Case c : {Case{"a sail comes down", 0.15625f, false}, Case{"the gap comes round", 0.0625f, true}}) {
        for (const FrameRate& rate : kFrameRates) {
            SCOPED_TRACE(std::string(c.name) + ", " + rate.name);
            laneWith(obstacle("windmill", {0, 0, 5}), {0, 0, 2.8f}, c.phase, rate);
            body().setVelocity({0, 0, 6});
            float backwards = 0;
            run(3, rate.dt, [&] { backwards = std::min(backwards, body().velocity().z); });
            const float z = theBall().transform().position().z;
            if (c.through) {
                EXPECT_GT(z, 5.6f) << "out of the tunnel";
            } else {
                EXPECT_LT(z, 4.28f) << "in front of the sails";
                EXPECT_LT(backwards, -0.1f) << "bounced off a sail";
            }
        }
    }
}

// The lift's top lies level with the lane at the bottom of its travel; half
// a period later it is 0.6 m up, and the ball resting on it with it.
TEST_F(ObstacleTest, ABallOnALiftRidesItUp) {
    for (const FrameRate& rate : kFrameRates) {
        SCOPED_TRACE(rate.name);
        laneWith(obstacle("lift", {0, 0, 8}, 0.6f), {0, 0, 8}, 0, rate);
        GameObject& lift = *motion->gameObject().ref().get();
        float highest = 0;
        run(2, rate.dt, [&] { highest = std::max(highest, theBall().transform().position().y - ballRadius() - lift.transform().position().y); });
        EXPECT_NEAR(theBall().transform().position().y, 0.6f + ballRadius(), 0.03f) << "carried to the top";
        EXPECT_LT(highest, 0.04f) << "never thrown off";
    }
}

// A lift that waits a share of its period at each end: the ball rides up
// and lies still at the top, to be played on, for at least that long.
TEST_F(ObstacleTest, ALiftThatWaitsAtTheTopHoldsTheBallStillThere) {
    for (const FrameRate& rate : kFrameRates) {
        SCOPED_TRACE(rate.name);
        CoursePiece lift = obstacle("lift", {0, 0, 8}, 0.6f);
        lift.period = 8;
        lift.dwell = 0.3f;
        laneWith(lift, {0, 0, 8}, 0, rate);
        double stillAtTop = 0, longest = 0;
        run(8, rate.dt, [&] {
            const bool atTop = theBall().transform().position().y > 0.6f + ballRadius() - 0.01f;
            const bool still = ballControl::speedX == 0 && ballControl::speedY == 0 && ballControl::speedZ == 0;
            stillAtTop = atTop && still ? stillAtTop + rate.dt : 0;
            longest = std::max(longest, stillAtTop);
        });
        EXPECT_GT(longest, 0.3 * 8 - 0.1) << "still at the top for its wait";
        EXPECT_LT(theBall().transform().position().y, ballRadius() + 0.02f) << "back down with it";
    }
}

// A gate slides across the lane (its middle from x = -1.2 to 1.2) and a bar
// turns about the lane's middle; a ball resting in their way is pushed off
// its spot, and ends in the same place whatever the frame rate.
TEST_F(ObstacleTest, AGateOrABarPushesARestingBallTheSameAtEveryFrameRate) {
    struct Case {
        const char* kind;
        Vec3 ball;
    };
    for (const Case c : {Case{"gate", {1.5f, 0, 6}}, Case{"bar", {1.0f, 0, 6.6f}}}) {
        Vec3 first{0};
        for (const FrameRate& rate : kFrameRates) {
            SCOPED_TRACE(std::string(c.kind) + ", " + rate.name);
            laneWith(obstacle(c.kind, {0, 0, 6}), c.ball, 0, rate);
            const Vec3 start = theBall().transform().position();
            run(1.5, rate.dt, [] {});
            const Vec3 end = theBall().transform().position();
            EXPECT_GT(glm::length(end - start), 0.3f) << "pushed";
            EXPECT_NEAR(end.y, start.y, 0.05f) << "along the lane, not over the obstacle";
            if (&rate == &kFrameRates[0]) first = end;
            else EXPECT_LT(glm::length(end - first), 0.15f) << "where it went at 60 frames a second";
        }
    }
}

}  // namespace
}  // namespace holetest
