// The round and curved course pieces under the real physics and the game's
// ball: a bumper throws a ball back, or aside when it meets it off its
// middle, and lets one past it by; a curved wall, on a flat corner or round a banked one, turns a ball
// from one lane into the next; the bank lifts it on the way.
#include "course/BankedCorner.h"
#include "course/Course.h"
#include "course/CoursePieces.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

constexpr float kWallLine = 2.52f;

CoursePiece swept(const std::string& kind, Vec3 centre, float radius, float yaw, float angle) {
    CoursePiece p = piece(kind, centre);
    p.radius = radius;
    p.yaw = yaw;
    p.angle = angle;
    return p;
}

class CurvesAndBumpersTest : public HoleFixture {
protected:
    void play(std::vector<CoursePiece> pieces, Vec3 ballAt, Vec3 velocity) {
        course(std::move(pieces));
        manager(10);
        ballRef = ball(ballAt).ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1);
        body().setVelocity(velocity);
    }
    // Frames for `seconds`, calling `each` after every one.
    template <class F>
    void run(float seconds, F each) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) {
            frames(1);
            each();
        }
    }
};

// A bumper on the lane's middle line at z = 1.5 (0.5 across); balls rolled
// at 6 m/s along +z: one straight at it comes back, one a little off its
// middle glances off to the side, one clear of it rolls on past.
TEST_F(CurvesAndBumpersTest, ABumperThrowsABallBackOrAsideOrLetsItPast) {
    enum Outcome { Back, Aside, Past };
    const struct {
        const char* name;
        float ballX;
        Outcome outcome;
    } cases[] = {{"straight at it", 0, Back}, {"a little off its middle", 0.22f, Aside}, {"beside it", 0.5f, Past}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (engine::GameObject* o : std::vector<engine::GameObject*>(e.objects.all())) e.objects.destroy(*o);
        e.objects.flushDestroyed();
        play({piece("fairway", {0, 0, 5}, {4.8f, 0.3f, 16}), piece("bumper", {0, 0, 1.5f})}, {c.ballX, 0, 0}, {0, 0, 6});
        float back = 0, aside = 0;
        run(2, [&] {
            back = std::max(back, -body().velocity().z);
            aside = std::max(aside, body().velocity().x);
        });
        const float z = theBall().transform().position().z;
        switch (c.outcome) {
        case Back:
            EXPECT_GT(back, 0.5f) << "thrown back";
            EXPECT_LT(z, 1);
            EXPECT_LT(aside, 0.2f) << "straight back";
            break;
        case Aside:
            EXPECT_GT(aside, 1) << "glanced off to the side";
            break;
        case Past:
            EXPECT_EQ(back, 0) << "never turned back";
            EXPECT_LT(aside, 0.1f) << "never turned aside";
            EXPECT_GT(z, 2) << "rolled on past";
            break;
        }
    }
}

// A lane along +z (x from -2.4 to 2.4) up to z = 6 turns right into a lane
// along +x (z from 6 to 10.8); the corner is a quarter round about the inner
// corner (2.4, 6), closed by a curved wall of radius 4.92. A ball rolled up
// the outer half of the first lane meets the curve at a slant and comes out
// along the second, the bank lifting it on the way.
TEST_F(CurvesAndBumpersTest, ACurvedWallTurnsABallIntoTheNextLaneAndABankLiftsIt) {
    struct Case {
        const char* name;
        bool banked;
        float ballX, speed;
    };
    const Case cases[] = {
        {"a flat corner", false, -1.6f, 24},
        {"a flat corner, the ball along the outside", false, -2.1f, 24},
        {"a banked corner", true, -1.6f, 24},
        {"a banked corner, the ball along the outside", true, -2.1f, 24},
    };
    const Vec3 corner{2.4f, 0, 6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (engine::GameObject* o : std::vector<engine::GameObject*>(e.objects.all())) e.objects.destroy(*o);
        e.objects.flushDestroyed();
        std::vector<CoursePiece> pieces = {
            piece("fairway", {0, 0, 1.5f}, {4.8f, 0.3f, 9}),
            piece("fairway", {8.4f, 0, 8.4f}, {12, 0.3f, 4.8f}),
            wall({-kWallLine, 0, -3}, {-kWallLine, 0, 6}),
            wall({kWallLine, 0, -3}, {kWallLine, 0, 5.88f}),
            wall({kWallLine, 0, 5.88f}, {14.4f, 0, 5.88f}),
            wall({2.4f, 0, 10.92f}, {14.4f, 0, 10.92f}),
            swept("arc", corner, 4.92f, -90, 90),
        };
        pieces[6].height = 0.55f;   // standing over the bank's outer edge
        if (c.banked) pieces.push_back(swept("bank", corner, 4.8f, -90, 90));
        else pieces.push_back(piece("fairway", {0, 0, 8.4f}, {4.8f, 0.3f, 4.8f}));
        play(pieces, {c.ballX, 0, 3}, {0, 0, c.speed});
        float highest = 0;
        run(4, [&] { highest = std::max(highest, theBall().transform().position().y - ballRadius()); });
        const Vec3 at = theBall().transform().position();
        EXPECT_GT(at.x, 2.4f) << "in the second lane";
        EXPECT_GT(at.z, 6) << "in the second lane";
        EXPECT_LT(at.z, 10.8f) << "in the second lane";
        EXPECT_GT(at.y, 0) << "still on the course";
        if (c.banked) EXPECT_GT(highest, 0.04f) << "lifted by the bank";
        else EXPECT_LT(highest, 0.02f) << "rolled flat";
    }
}

TEST_F(CurvesAndBumpersTest, AnArcOrBankWithoutARadiusOrAngleIsLoggedAndSkipped) {
    course({swept("arc", {0, 0, 0}, 0, 0, 90), swept("bank", {0, 0, 0}, 4.8f, 0, 0), swept("arc", {0, 0, 0}, 3, 0, 45)});
    EXPECT_EQ(errorCount(), 2);
    EXPECT_TRUE(logContains("needs a \"radius\" and an \"angle\""));
    EXPECT_FALSE(engine::find("Curved Wall 0"));
    EXPECT_FALSE(engine::find("Banked Corner 1"));
    EXPECT_TRUE(engine::find("Curved Wall 2")) << "the good piece still stands";
}

// The bank's top lies level along both straight edges and along its inner
// edge, and rises to its full height at the outer edge midway round.
TEST(BankHeightTest, LevelAlongTheEdgesThatMeetTheLanesAndFullMidwayRoundTheOuterEdge) {
    const struct {
        float across, along, height;
    } cases[] = {{0, 0.5f, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 0, 0}, {1, 0.5f, 0.3f}, {0.5f, 0.5f, 0.075f}};
    for (const auto& c : cases) EXPECT_NEAR(course::bankHeight(0.3f, c.across, c.along), c.height, 1e-5f) << c.across << ", " << c.along;
}

}  // namespace
}  // namespace holetest
