// A tunnel under the real physics and the game's ball: a ball rolls through
// it and out, even at full charge; one thrown up inside stays under the
// roof; and the aim camera follows a ball in it from under the roof.
#include "course/CourseBuilder.h"
#include "course/CoursePieces.h"
#include "course/Tunnel.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

constexpr float kWallLine = 2.52f;
constexpr float kBoreHeight = 0.5f;

class TunnelTest : public HoleFixture {
protected:
    // A walled lane along +z from z = -3 to 20 with a tunnel `boreWidth` wide
    // from z = 4 to 10; a narrower bore has a face across the lane on each
    // side of its mouth. The ball rests at `ballAt`.
    void laneWithTunnel(float boreWidth, Vec3 ballAt) {
        e.objects.clearAll();
        resetClassWide();
        manager(10);
        std::vector<CoursePiece> pieces = {piece("fairway", {0, 0, 8.5f}, {4.8f, 0.3f, 23}),
                                           wall({-kWallLine, 0, -3}, {-kWallLine, 0, 20}), wall({kWallLine, 0, -3}, {kWallLine, 0, 20}),
                                           wall({-kWallLine, 0, 20}, {kWallLine, 0, 20})};
        CoursePiece tunnel = piece("tunnel", {0, 0, 7}, {boreWidth, kBoreHeight, 6});
        pieces.push_back(tunnel);
        const float face = boreWidth / 2 + course::kDefaultWallThickness;
        if (face < 2.4f)
            for (const float sign : {-1.0f, 1.0f})
                pieces.push_back(wall({sign * face, 0, 4 - 0.12f}, {sign * 2.4f, 0, 4 - 0.12f}, kBoreHeight + course::kDefaultWallThickness));
        course(pieces);
        ballRef = ball(ballAt).ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1);
    }
    // Frames for `seconds`, the ball's highest point along the way.
    float highestOver(double seconds) {
        float highest = theBall().transform().position().y;
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) {
            frames(1);
            highest = std::max(highest, theBall().transform().position().y);
        }
        return highest;
    }
};

TEST_F(TunnelTest, ABallRollsThroughAndOutTheFarEnd) {
    struct Case {
        const char* name;
        float boreWidth;
        float speed;
    };
    for (const Case c : {Case{"a lane-wide tunnel", 4.8f, 18}, Case{"a narrow bore", 1.2f, 18}, Case{"a narrow bore at full charge", 1.2f, 54}}) {
        SCOPED_TRACE(c.name);
        laneWithTunnel(c.boreWidth, {0, 0, 0});
        body().setVelocity({0, 0, c.speed});
        const float highest = highestOver(4);
        EXPECT_GT(theBall().transform().position().z, 10.0f) << "out of the far end";
        EXPECT_LT(highest, kBoreHeight - ballRadius()) << "never up against the roof";
    }
}

TEST_F(TunnelTest, ABallThrownUpInsideStaysUnderTheRoof) {
    laneWithTunnel(1.2f, {0, 0, 7});
    body().setVelocity({0, 12, 1});
    const float highest = highestOver(2);
    EXPECT_LT(highest, kBoreHeight) << "held by the roof";
    EXPECT_NEAR(theBall().transform().position().y, ballRadius(), 0.02f) << "back down on the lane inside";
    EXPECT_LT(std::abs(theBall().transform().position().x), 0.6f) << "between the sides";
}

// Behind a ball resting halfway through, the rig's place for the camera is
// above the roof; the camera is drawn in under it, still aiming along +z.
TEST_F(TunnelTest, TheAimCameraFollowsTheBallUnderTheRoof) {
    for (const float width : {4.8f, 1.2f}) {
        SCOPED_TRACE(width);
        laneWithTunnel(width, {0, 0, 7});
        frames(30);
        const GameObject& camera = *engine::findWithTag("ballCam");
        const Vec3 eye = camera.transform().position();
        EXPECT_LT(eye.y, kBoreHeight) << "under the roof";
        EXPECT_GT(eye.y, ballRadius()) << "above the lane";
        EXPECT_LT(eye.z, 7.0f) << "behind the ball";
        EXPECT_GT(eye.z, 4.0f) << "inside the tunnel";
        EXPECT_GT(camera.transform().forward().z, 0.9f) << "looking along the aim";
    }
}

}  // namespace
}  // namespace holetest
