// The ball: rest test, the two-tap shot and its charge, the cancel, the
// power bar, put-backs and the game-over request, on the real physics.
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

// Drives the ball's control through taps, frames and direct calls, and checks the charge, the
// strike, the rest test, the put-backs and the end of the hole. A first tap sets clicks to 1 and
// starts the charge in hitPower; a second tap strikes and returns both to 0. Many tests skip the
// first tap by writing hitPower and clicks themselves, then tap once to strike with a known
// charge. Since hitPower, the speeds and the hole's counters are class-wide, loops that rebuild
// the scene reset them first.
class BallControlTest : public HoleFixture {
protected:
    // One frame in which the secondary mouse button is released.
    void releaseSecondaryButton() {
        // Two frames are run: the button has to be seen down in the first for the second to count
        // as a release.
        e.input.beginFrame();
        e.input.setMouseButton(1, true);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
        e.input.beginFrame();
        e.input.setMouseButton(1, false);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
    }
    // The pointers refer to entries of the last frame's GUI list, so ask again after running more
    // frames instead of keeping them. The name test matches a prefix, since rfind from position 0
    // can match at the start only.
    std::vector<const engine::GuiDrawCommand*> powerBarDraws() const {
        std::vector<const engine::GuiDrawCommand*> out;
        for (const auto& c : e.lastGui())
            if (c.kind == engine::GuiDrawKind::Texture && c.picture && c.picture->name.rfind("PowerBar", 0) == 0) out.push_back(&c);
        return out;
    }
    int soundsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& s : e.audio.started()) n += s.clip == clip;
        return n;
    }
};

TEST_F(BallControlTest, TheRestTestSnapsSpeedsUpToSevenCentimetresPerSecond) {
    flatHole(3);
    struct Case {
        Vec3 velocity;
        bool snapped;
    };
    // The limit applies to the length of the velocity, not to single axes: three times 0.04 has
    // length 0.0693 and snaps, while 0.05 and -0.05 have length 0.0707 and stay, though both parts
    // are below 0.07.
    for (const Case c : {Case{{0.07f, 0, 0}, true}, Case{{0, 0, -0.0701f}, false}, Case{{0.04f, 0.04f, 0.04f}, true},
                         Case{{0.05f, -0.05f, 0}, false}, Case{{0, 0, 0}, true}}) {
        SCOPED_TRACE(c.velocity.x + c.velocity.y + c.velocity.z);
        body().setVelocity(c.velocity);
        // Called directly with no frame in between, so physics cannot alter the velocity and exact
        // comparison is possible.
        control().CheckSpeed();
        const Vec3 expected = c.snapped ? Vec3{0} : c.velocity;
        EXPECT_EQ(body().velocity(), expected);
        EXPECT_EQ(ballControl::speedX, expected.x);
        EXPECT_EQ(ballControl::speedY, expected.y);
        EXPECT_EQ(ballControl::speedZ, expected.z);
    }
}

TEST_F(BallControlTest, TheChargeSwingsBetweenZeroAndEighteen) {
    struct Case {
        float seconds;
        float charge;
        bool falling;
    };
    // The charge moves by 9 a second: it reaches 18 after two seconds, and at three seconds it is
    // back at 9 on the way down.
    for (const Case c : {Case{1, 9, false}, Case{2, 18, false}, Case{3, 9, true}, Case{0.5f, 4.5f, false}}) {
        SCOPED_TRACE(c.seconds);
        resetClassWide();
        e.objects.clearAll();
        flatHole(3);
        tapAndFrame();
        EXPECT_EQ(control().clicks, 1);
        // The tap has already run one frame, so one second needs 59 more; adding 0.5 rounds to the
        // nearest frame before the cast.
        frames(int(c.seconds * 60 + 0.5f) - 1);
        // Within a step, plus a step for the overshoot at the turn.
        const float step = 9.0f / 60.0f;
        EXPECT_NEAR(ballControl::hitPower, c.charge, (c.falling ? 2 : 1) * step + 1e-3f);
        // Checked for the three-second case alone, because at two seconds the charge is right at
        // the turn and may be on either side of it.
        if (c.seconds > 2.05f) {
            EXPECT_TRUE(control().powerDown);
        }
        // Kept before the tap, because the strike sets hitPower back to 0.
        const float chargeAtStrike = ballControl::hitPower;
        tapAndFrame();
        EXPECT_EQ(control().clicks, 0);
        EXPECT_EQ(ballControl::hitPower, 0);
        EXPECT_EQ(GolfGameManager::noOfHits, 1);
        // The impulse is the charge along the aim: the speed starts at the charge over the mass.
        const float speedAtStrike = chargeAtStrike / body().mass;
        EXPECT_NEAR(body().velocity().z, speedAtStrike, 0.1f * speedAtStrike + 0.05f);
    }
}

TEST_F(BallControlTest, AChargeStruckFallingMakesTheNextOneTurnAtZeroFirst) {
    flatHole(3);
    ballControl::hitPower = 0;
    // Sets up what an earlier charge leaves behind when it is struck on the way down: a charge of
    // 0 with the direction still falling.
    control().powerDown = true;
    control().clicks = 1;
    frames(1);
    EXPECT_EQ(ballControl::hitPower, 0) << "the first step only turns";
    EXPECT_FALSE(control().powerDown);
    frames(1);
    EXPECT_GT(ballControl::hitPower, 0);
}

TEST_F(BallControlTest, TapsWhileTheBallRollsAreDropped) {
    flatHole(3);
    body().setVelocity({0, 0, 3});
    // The frame lets the control notice the motion and set ballMoving, which is what makes it drop
    // the tap.
    frames(1);
    EXPECT_TRUE(control().ballMoving);
    tap();
    EXPECT_FALSE(control().clicked);
    untilStill();
    frames(1);
    tapAndFrame();
    EXPECT_EQ(control().clicks, 1) << "a tap at rest starts the charge";
}

TEST_F(BallControlTest, TheSecondaryButtonCancelsTheCharge) {
    flatHole(3);
    tapAndFrame();
    frames(30);
    // Thirty frames add about 30 * 0.15 = 4.5, so a charge above 4 proves there is something to
    // cancel.
    ASSERT_GT(ballControl::hitPower, 4);
    releaseSecondaryButton();
    EXPECT_EQ(control().clicks, 0);
    EXPECT_EQ(ballControl::hitPower, 0);
    EXPECT_TRUE(powerBarDraws().empty());
    tapAndFrame();
    EXPECT_EQ(control().clicks, 1) << "the next tap starts a new charge";
    // A cancelled charge costs no shot.
    EXPECT_EQ(GolfGameManager::noOfHits, 0);
}

TEST_F(BallControlTest, ThePowerBarShowsTheRoundedChargeOnTheVirtualCanvas) {
    e.app.screenWidth = 2048;
    e.app.screenHeight = 1536;
    flatHole(3);
    EXPECT_TRUE(powerBarDraws().empty()) << "no bar before the first tap";
    tapAndFrame();
    auto draws = powerBarDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->picture->name, "PowerBar0") << "the first tap shows image 0";
    // The bar is centred across the canvas: 898 + 252 / 2 = 1024, half of 2048.
    EXPECT_EQ(draws[0]->rect, (engine::Rect{898, 736, 252, 132}));
    // Sixty more frames bring the charge to about 9, which rounds to image 9.
    frames(60);
    ASSERT_EQ(powerBarDraws().size(), 1u);
    EXPECT_EQ(powerBarDraws()[0]->picture->name, "PowerBar9");
}

TEST_F(BallControlTest, ThePowerBarImageRoundsHalvesToEvenAndStaysInRange) {
    struct Case {
        float charge;
        int index;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values outside the range
    // are held at its ends: -0.6 would round to -1 and gives 0, and 18.6 would round to 19 and
    // gives 18.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{17.5f, 18}, Case{0.49f, 0}, Case{9.51f, 10}, Case{-0.6f, 0}, Case{18.6f, 18},
                         Case{23, 18}}) {
        SCOPED_TRACE(c.charge);
        EXPECT_EQ(ballControl::powerBarIndex(c.charge), c.index);
    }
}

TEST_F(BallControlTest, AfterALongFrameTheBarShowsItsEndImage) {
    flatHole(3);
    tapAndFrame();
    frames(1, 0.25f);   // a quarter-second frame: the charge climbs 2.25 at once
    // Nine steps of 2.25 would add up to 20.25, so the charge meets its upper turn with a large
    // step, where an index past the last image could arise.
    frames(8, 0.25f);
    ASSERT_EQ(powerBarDraws().size(), 1u);
    const std::string name = powerBarDraws()[0]->picture->name;
    // Skips the eight letters of "PowerBar" to leave the number.
    const int index = std::stoi(name.substr(8));
    EXPECT_GE(index, 0);
    EXPECT_LE(index, 18);
}

TEST_F(BallControlTest, ThePowerBarIsNotDrawnOnceTheHoleHasEnded) {
    flatHole(3);
    tapAndFrame();
    frames(10);
    ASSERT_EQ(powerBarDraws().size(), 1u);
    // The hole ends in the middle of a charge with no second tap or cancel, so the bar must vanish
    // because of the hole's state.
    GolfGameManager::instance.get()->GameOver();
    frames(1);
    EXPECT_TRUE(powerBarDraws().empty());
}

TEST_F(BallControlTest, WithTheLastShotUsedTheHoleIsOverOneSecondAfterTheStrike) {
    struct Case {
        float charge;
        float minimumSeconds;
    };
    // A soft shot stops in well under a second; a hard one rolls for seconds.
    for (const Case c : {Case{0.5f, 1.0f}, Case{9, 3.0f}}) {
        SCOPED_TRACE(c.charge);
        resetClassWide();
        e.objects.clearAll();
        flatHole(1);
        // Taken before the tap, so the measured time includes the frame of the strike.
        const double struck = e.time.realtimeSinceStartup;
        ballControl::hitPower = c.charge;
        control().clicks = 1;
        tapAndFrame();
        ASSERT_EQ(GolfGameManager::shotsLeft, 0);
        // The guard ends the wait after 1200 frames, so a hole that never ends fails the test
        // instead of hanging it.
        int guard = 0;
        while (!GolfGameManager::gameClear && guard++ < 1200) frames(1);
        const double seconds = e.time.realtimeSinceStartup - struck;
        EXPECT_TRUE(GolfGameManager::gameClear);
        EXPECT_FALSE(GolfGameManager::isInHole);
        EXPECT_GE(seconds, c.minimumSeconds);
        EXPECT_EQ(HoleMessageLog::received.back(), "AddMenuGameOver");
        if (c.charge < 1) {
            // The soft shot is at rest before the second is up, so the wait alone sets the time,
            // give or take two frames. The hard shot shows that a ball still rolling puts the end
            // off further.
            EXPECT_NEAR(seconds, 1.0 + 1.0 / 60, 2.0 / 60);
        }
    }
}

TEST_F(BallControlTest, OutOfCourseGroundPutsTheBallBackWhereItWasStruck) {
    struct Case {
        bool useDelay;
        float delay;
    };
    for (const Case c : {Case{false, 0}, Case{true, 2}}) {
        SCOPED_TRACE(c.useDelay);
        resetClassWide();
        e.objects.clearAll();
        e.audio.clearRecord();
        manager(3);
        ground("Tee", {2, 0.2f, 2}, {0, 0, 0});
        // The tee ends at z 1 and the terrain runs from there to 7, so a ball struck along z from
        // 0 must cross onto it.
        ground("Terrain", {2, 0.2f, 6}, {0, 0, 4}, "Untagged", 10);
        ballRef = ball({0, 0, 0}).ref();
        rigRef = rig(theBall().transform().position()).ref();
        control().useDelay = c.useDelay;
        control().terrainDelay = c.delay;
        frames(1);
        const Vec3 strikeSpot = theBall().transform().position();
        ballControl::hitPower = 4;
        control().clicks = 1;
        tapAndFrame();
        // Roll until the first contact with the terrain.
        int guard = 0;
        while (theBall().transform().position().z < 1.0f && soundsOf("OutOfCourse") == 0 && guard++ < 300) frames(1);
        // Marks the moment the ball passes z 1 or the sound is heard, whichever comes first; the
        // delay is measured from here.
        const double touched = e.time.time;
        if (!c.useDelay) {
            frames(2);
            EXPECT_EQ(soundsOf("OutOfCourse"), 1);
        } else {
            EXPECT_EQ(soundsOf("OutOfCourse"), 0);
            while (soundsOf("OutOfCourse") == 0 && guard++ < 600) frames(1);
            EXPECT_NEAR(e.time.time - touched, c.delay, 0.1);
            EXPECT_EQ(soundsOf("OutOfCourse"), 1) << "further contacts do not restart the wait";
        }
        // Gives the ball time to drop and settle after the put-back, which sets it down above the
        // strike spot.
        frames(30);
        EXPECT_NEAR(theBall().transform().position().z, strikeSpot.z, 0.05f);
        EXPECT_LT(speed(), 0.1f);
        EXPECT_FALSE(control().outOfCourse);
    }
}

TEST_F(BallControlTest, NoShotIsTakenWhileWaitingOutOfCourse) {
    flatHole(3);
    control().useDelay = true;
    // Five seconds is far longer than the 30 frames below, so the wait is still running when
    // clicks is checked. During it ballMoving stays true even though the ball lies still, and that
    // blocks the tap.
    control().terrainDelay = 5;
    control().outOfCourse = true;
    frames(1);
    tap();
    frames(30);
    EXPECT_EQ(control().clicks, 0);
    EXPECT_TRUE(control().ballMoving);
}

TEST_F(BallControlTest, TheFallLimitBeforeTheFirstStrikeReturnsTheBallToItsStart) {
    flatHole(3);
    GameObject& limit = object("Fall Limit", {0, -1, 0});
    limit.addComponent<falllimit>();
    frames(1);   // the marker writes its height in its first frame
    const Vec3 start = theBall().transform().position();
    // Half a metre below the limit of -1 and 5 along z, so both height and place show whether the
    // ball came back.
    theBall().transform().setPosition({0, -1.5f, 5});
    frames(1);
    EXPECT_NEAR(theBall().transform().position().y, start.y, 0.01f) << "no 0.2 lift before the first strike";
    EXPECT_NEAR(theBall().transform().position().z, start.z, 0.01f);
    EXPECT_EQ(falllimit::fallLimit, -1.0f);
}

TEST_F(BallControlTest, AfterAStrikeThePutBackIsLiftedAboveTheStrikeSpot) {
    flatHole(3);
    const Vec3 spot = theBall().transform().position();
    ballControl::hitPower = 2;
    control().clicks = 1;
    tapAndFrame();
    EXPECT_NEAR(control().hitPosition.y, spot.y + 0.2f, 1e-4f);
    // Sets a pending put-back and a fall at the same time to see which one wins.
    control().outOfCourse = true;
    control().useDelay = false;
    falllimit::fallLimit = 10;   // everything is below it now
    frames(1);
    EXPECT_FALSE(control().outOfCourse) << "a fall drops a pending put-back";
}

TEST_F(BallControlTest, WithoutAnAimCameraTheStrikeFollowsThePivot) {
    flatHole(3);
    engine::destroy(*engine::findWithTag("ballCam"));
    // The frame lets the removal of the camera take effect before the strike looks for an aim.
    frames(1);
    // A yaw of 90 turns forward from +z to +x, so a strike along the pivot shows up as speed in x
    // and almost none in z.
    aim(90);
    ballControl::hitPower = 6;
    control().clicks = 1;
    tapAndFrame();
    EXPECT_GT(body().velocity().x, 4.0f);
    EXPECT_NEAR(body().velocity().z, 0, 0.2f);
}

}  // namespace
}  // namespace holetest
