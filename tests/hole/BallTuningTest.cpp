// How far a charge carries the ball on a flat fairway, and how long it rolls:
// the ball template's mass, drag and rolling resistance are tuned so that a
// full charge runs a mini-golf length for the 18 cm ball (a level's tee to
// cup and well beyond) and a half charge about half of it.
#include <cstdio>

#include "hole/HoleFixture.h"

namespace holetest {
namespace {

class BallTuningTest : public HoleFixture {
protected:
    struct Roll {
        float distance;
        float seconds;
    };
    Roll strike(float charge) {
        flatHole(5);
        const Vec3 start = theBall().transform().position();
        ballControl::hitPower = charge;
        control().HitBall();
        const int n = untilStill(60 * 20);
        const Vec3 end = theBall().transform().position();
        return {glm::length(Vec3{end.x - start.x, 0, end.z - start.z}), float(n) / 60.0f};
    }
};

TEST_F(BallTuningTest, AFullChargeRunsAMiniGolfLengthAndStopsWithinSeconds) {
    const Roll full = strike(18);
    std::printf("charge 18: %.2f m in %.2f s\n", full.distance, full.seconds);
    EXPECT_GT(full.distance, 36.0f);
    EXPECT_LT(full.distance, 60.0f);
    EXPECT_LT(full.seconds, 8.0f);
}

TEST_F(BallTuningTest, AHalfChargeRunsAboutHalfAsFar) {
    const Roll half = strike(9);
    std::printf("charge 9: %.2f m in %.2f s\n", half.distance, half.seconds);
    EXPECT_GT(half.distance, 15.0f);
    EXPECT_LT(half.distance, 30.0f);
    EXPECT_LT(half.seconds, 7.0f);
}

}  // namespace
}  // namespace holetest
