// The hole manager: shot counting, both endings, the credit award and the
// order of the messages it sends to its own object.
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

using Messages = std::vector<std::string>;

// Drives the hole manager as the game would, by raising its static flags or calling its methods,
// then steps frames so it can react. Results are read from the manager's statics, the saved
// credits and HoleMessageLog::received, which the fixture's log component fills from the same
// object. The statics outlive the objects, so a test that plays several holes resets them and
// clears the objects before each new manager. clearHole packs that sequence for the credit tests.
class GolfGameManagerTest : public HoleFixture {
protected:
    // A fresh hole of the level at `buildIndex`, cleared with `credits` already saved.
    void clearHole(int buildIndex, std::int64_t credits) {
        resetClassWide();
        e.objects.clearAll();
        // The build index runs one ahead of the level number, so index 2 is "Level 1".
        e.scenes.setActive(buildIndex, "Level " + std::to_string(buildIndex - 1));
        e.prefs.setInt64("Credits", credits);
        manager(3);
        // This frame must come before the flag is raised: the manager's start sets isInHole back
        // to false and would wipe it.
        frames(1);
        GolfGameManager::isInHole = true;
        frames(1);
    }
};

TEST_F(GolfGameManagerTest, StartResetsTheHoleAndAnnouncesTheShotLimit) {
    // Leftovers of an earlier hole, each the opposite of what the start must leave behind.
    GolfGameManager::noOfHits = 5;
    GolfGameManager::isInHole = true;
    GolfGameManager::gameClear = true;
    GameObject& hole = manager(3);
    // Checked before any frame runs, so registration cannot wait for the start.
    EXPECT_EQ(GolfGameManager::instance.get(), hole.getComponent<GolfGameManager>()) << "registered when created";
    frames(1);
    EXPECT_EQ(GolfGameManager::noOfHits, 0);
    EXPECT_EQ(GolfGameManager::shotsLeft, 3);
    EXPECT_TRUE(GolfGameManager::playing);
    EXPECT_FALSE(GolfGameManager::isInHole);
    EXPECT_FALSE(GolfGameManager::gameClear);
    EXPECT_EQ(HoleMessageLog::received, (Messages{"AddMenuIngame", "SetShotsLeft 3"}));
}

TEST_F(GolfGameManagerTest, EveryShotCountsDownTheShotsLeft) {
    GameObject& hole = manager(3);
    frames(1);
    auto& m = *hole.getComponent<GolfGameManager>();
    // No frame runs between the shots, so each call must count and announce by itself. The start
    // already announced 3, hence four SetShotsLeft entries for three shots.
    for (int i = 0; i < 3; ++i) m.HitBall();
    EXPECT_EQ(GolfGameManager::noOfHits, 3);
    EXPECT_EQ(GolfGameManager::shotsLeft, 0);
    EXPECT_EQ(HoleMessageLog::received, (Messages{"AddMenuIngame", "SetShotsLeft 3", "SetShotsLeft 2", "SetShotsLeft 1", "SetShotsLeft 0"}));
}

TEST_F(GolfGameManagerTest, SetupBallAsksForTheSkin) {
    GameObject& hole = manager(2);
    // Without a frame the start has not run, so the log holds this one message alone.
    hole.getComponent<GolfGameManager>()->SetupBall();
    EXPECT_EQ(HoleMessageLog::received, (Messages{"SetBallSkin"}));
}

TEST_F(GolfGameManagerTest, ClearingPaysOneHundredCreditsPerLevelNumber) {
    struct Case {
        int buildIndex;
        int creditsBefore;
        int creditsAfter;
    };
    // The award is 100 times (build index - 1): index 26 pays 2500, and index 3 adds 200 to 450
    // for 650.
    for (const Case c : {Case{2, 0, 100}, Case{26, 0, 2500}, Case{3, 450, 650}}) {
        SCOPED_TRACE(c.buildIndex);
        clearHole(c.buildIndex, c.creditsBefore);
        EXPECT_EQ(e.prefs.getInt("Credits"), c.creditsAfter);
        EXPECT_TRUE(GolfGameManager::gameClear);
        EXPECT_FALSE(GolfGameManager::playing);
        frames(3);
        EXPECT_EQ(e.prefs.getInt("Credits"), c.creditsAfter) << "paid once per hole";
    }
}

// The balance is a 64-bit value that stops at its limit: a hand-edited
// balance near the top of an int once wrapped negative on the next hole.
TEST_F(GolfGameManagerTest, CreditsSaturateInsteadOfWrapping) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t before, after;
    };
    // Index 2 awards 100. The first case crosses 2147483647, the largest int; kMost - 50 has room
    // for only half the award.
    for (const Case c : {Case{2147483598, 2147483698}, Case{10'000'000'000, 10'000'000'100}, Case{kMost - 50, kMost}, Case{kMost, kMost}}) {
        SCOPED_TRACE(c.before);
        clearHole(2, c.before);
        EXPECT_EQ(e.prefs.getInt64("Credits"), c.after);
    }
}

// A limit of no shots (or of more than the display counts) is a slip in the
// scene file: one error naming it, and the hole plays with the usual three.
TEST_F(GolfGameManagerTest, AShotLimitThatMakesNoSenseIsReplacedWithOneError) {
    for (const int bad : {-5, 0, 100, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(bad);
        resetClassWide();
        e.objects.clearAll();
        // Emptied each round so that errorCount covers this bad limit alone.
        engine::log::clear();
        manager(bad);
        frames(1);
        EXPECT_EQ(GolfGameManager::shotsLeft, GolfGameManager::kFallbackHits);
        EXPECT_EQ(errorCount(), 1);
        EXPECT_TRUE(logContains("maxHits " + std::to_string(bad))) << engine::log::lines().back().text;
    }
}

TEST_F(GolfGameManagerTest, BothEndingsRemoveTheControlsAndSwapTheDisplay) {
    struct Case {
        const char* ending;
        Messages tail;
    };
    for (const Case& c : {Case{"cleared", {"RemoveMenuIngame", "AddMenuCleared"}}, Case{"over", {"RemoveMenuIngame", "AddMenuGameOver"}}}) {
        SCOPED_TRACE(c.ending);
        resetClassWide();
        e.objects.clearAll();
        e.scenes.setActive(2, "Level 1");
        GameObject& hole = manager(3);
        object("Shoot");
        object("Camera");
        frames(1);
        // Drops the start's messages, leaving only those of the ending to compare.
        HoleMessageLog::received.clear();
        // Reaching the cup is noticed on the next frame, while GameOver is called directly.
        if (std::string(c.ending) == "cleared") GolfGameManager::isInHole = true;
        else hole.getComponent<GolfGameManager>()->GameOver();
        frames(1);
        EXPECT_EQ(HoleMessageLog::received, c.tail);
        EXPECT_EQ(engine::find("Shoot"), nullptr);
        EXPECT_EQ(engine::find("Camera"), nullptr);
        // gameClear is true after a lost hole too, so it marks the end of play, not a win.
        EXPECT_TRUE(GolfGameManager::gameClear);
        EXPECT_FALSE(GolfGameManager::playing);
    }
}

TEST_F(GolfGameManagerTest, ABallReachingTheCupAfterGameOverDoesNotClear) {
    e.scenes.setActive(2, "Level 1");
    GameObject& hole = manager(1);
    frames(1);
    hole.getComponent<GolfGameManager>()->GameOver();
    // Raised only once the hole has ended, so neither credits nor the cleared menu may follow.
    GolfGameManager::isInHole = true;
    frames(2);
    EXPECT_EQ(e.prefs.getInt("Credits"), 0);
    EXPECT_EQ(std::count(HoleMessageLog::received.begin(), HoleMessageLog::received.end(), "AddMenuCleared"), 0);
}

TEST_F(GolfGameManagerTest, WithoutControlsOrMenusTheEndingStillHappens) {
    e.scenes.setActive(2, "Level 1");
    GameObject& hole = object("Hole");
    // No HoleMessageLog is added here, so the manager's messages find nobody to take them.
    hole.addComponent<GolfGameManager>()->maxHits = 2;
    frames(1);
    GolfGameManager::isInHole = true;
    frames(1);
    EXPECT_TRUE(GolfGameManager::gameClear);
    EXPECT_EQ(e.prefs.getInt("Credits"), 100);
    EXPECT_TRUE(logContains("has no receiver")) << "the missing menus are only logged";
}

}  // namespace
}  // namespace holetest
