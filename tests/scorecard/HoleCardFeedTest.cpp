// A hole of the scorecard mode: its strikes and its end reach the keeper
// through the card feed, it pays no credits, and the ball takes one shot
// step a frame whichever of its two shot paths is open.
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"
#include "scorecard/HoleCardFeed.h"

namespace holetest {
namespace {

class HoleCardFeedTest : public HoleFixture {
protected:
    HoleCardFeedTest() {
        game::noOfHits = 0;
        e.scenes.setActive(3, "Classic 3");
    }

    // A flat hole whose manager talks to the card feed, as the mode's holes have it.
    void classicHole(int maxHits) {
        GameObject& hole = object("Hole");
        hole.addComponent<GolfGameManager>()->maxHits = maxHits;
        hole.addComponent<HoleCardFeed>();
        ground("Field", {120, 0.2f, 120}, {0, 0, 0});
        ballRef = ball().ref();
        rigRef = rig(theBall().transform().position()).ref();
        frames(1);
    }
    void openTheMarker() { testhole::menu = testhole::gameMenu; }
};

TEST_F(HoleCardFeedTest, StrikesAndTheCupReachTheKeeper) {
    classicHole(5);
    for (int shot = 1; shot <= 2; ++shot) {
        shoot(0.3f);
        untilStill();
        EXPECT_EQ(game::noOfHits, shot);
        EXPECT_EQ(GolfGameManager::noOfHits, shot) << "hole play counts as always";
    }
    EXPECT_FALSE(game::isInHole);
    GolfGameManager::isInHole = true;
    frames(1);
    EXPECT_TRUE(game::isInHole);
    EXPECT_EQ(e.prefs.getInt("Credits"), 0) << "a hole of the mode is no level of the 25";
    EXPECT_EQ(errorCount(), 0) << "every message of the manager has its receiver";
}

TEST_F(HoleCardFeedTest, ShotsRunningOutEndTheHoleAtTheLimit) {
    classicHole(1);
    shoot(0.2f);
    untilStill();
    frames(90);   // past the second the ball waits after its last strike
    EXPECT_TRUE(game::isInHole) << "the card shows the hole picked up";
    EXPECT_EQ(game::noOfHits, 1);
}

// Run twice a frame, the charge would climb at twice its speed.
TEST_F(HoleCardFeedTest, BothShotPathsOpenStillChargeOnceAFrame) {
    struct Case {
        const char* paths;
        bool manager;
        bool marker;
    };
    for (const Case c : {Case{"manager", true, false}, Case{"marker alone", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.paths);
        e.objects.clearAll();
        resetClassWide();
        if (c.manager) classicHole(3);
        else {
            ground("Field", {120, 0.2f, 120}, {0, 0, 0});
            ballRef = ball().ref();
            rigRef = rig(theBall().transform().position()).ref();
            frames(1);
        }
        if (c.marker) openTheMarker();
        tapAndFrame();
        frames(60);
        EXPECT_NEAR(ballControl::hitPower, 9, 0.2f) << "one second of charge";
        tapAndFrame();
        EXPECT_GT(speed(), 0) << "struck";
        if (c.manager) {
            EXPECT_EQ(GolfGameManager::noOfHits, 1);
        }
    }
}

TEST_F(HoleCardFeedTest, TheMarkerDoesNotOutrunTheShotLimit) {
    classicHole(1);
    openTheMarker();
    shoot(0.2f);
    untilStill();
    tapAndFrame();
    frames(10);
    EXPECT_EQ(control().clicks, 0) << "no charge once the shots are used up";
    EXPECT_EQ(GolfGameManager::noOfHits, 1);
}

}  // namespace
}  // namespace holetest
