// Whole levels from the game's build list, played through the ball's and the
// pivot's messages (the touch controls come later).
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Lookups.h"
#include "hole/HoleFixture.h"

namespace holetest {
namespace {

class LevelPlayTest : public HoleFixture {
protected:
    void load(const std::string& level) {
        std::string error;
        ASSERT_TRUE(e.scenes.loadBuildList("default", error)) << error;
        ASSERT_TRUE(e.loadSceneNow(level)) << e.lastLoadError();
        frames(1);
        // Level 1 opens on the controls help, which holds the game until "Start"
        // (at (4 rw, 8 rh, bw, bh): its centre on a 1280 x 720 screen).
        if (engine::find("Controls Help")) {
            click({640, 622});
            ASSERT_EQ(e.time.timeScale, 1.0f);
        }
        ASSERT_TRUE(engine::find("ball(Clone)"));
        ASSERT_TRUE(engine::find("CamControl(Clone)"));
        ballRef = engine::find("ball(Clone)")->ref();
        rigRef = engine::find("CamControl(Clone)")->ref();
    }
    // Charges for `frameCount` frames between the two taps, then plays until
    // the ball lies still or the hole ends.
    void shot(int frameCount, int limit = 900) {
        tapAndFrame();
        frames(frameCount);
        tapAndFrame();
        for (int i = 0; i < limit && GolfGameManager::playing; ++i) {
            frames(1);
            if (ballControl::speedX == 0 && ballControl::speedY == 0 && ballControl::speedZ == 0) break;
        }
        frames(2);
    }
    void aimAtCup() {
        const Vec3 from = theBall().transform().position();
        const Vec3 to = engine::find("Cup")->transform().position();
        aim(std::atan2(to.x - from.x, to.z - from.z) * engine::math::kRad2Deg);
    }
};

TEST_F(LevelPlayTest, TwoTapsAtTheRightAimSinkTheBallInLevelOne) {
    load("Level 1");
    EXPECT_EQ(e.scenes.activeIndex(), 2);
    EXPECT_EQ(GolfGameManager::shotsLeft, 3);
    shot(72);  // a charge of about 11 runs the 26.4 m to the cup
    EXPECT_TRUE(GolfGameManager::isInHole);
    EXPECT_TRUE(GolfGameManager::gameClear);
    EXPECT_FALSE(GolfGameManager::playing);
    EXPECT_EQ(GolfGameManager::noOfHits, 1);
    EXPECT_EQ(GolfGameManager::shotsLeft, 2);
    EXPECT_EQ(e.prefs.getInt("Credits"), 100);
    EXPECT_LT(theBall().transform().position().y, 0) << "the ball lies in the cup, below the green";
}

TEST_F(LevelPlayTest, EveryLevelCanBeClearedWithinItsShotLimit) {
    struct Case {
        const char* level;
        std::vector<int> charges;   // frames between the two taps of each shot
        int credits;
    };
    for (const Case& c : {Case{"Level 1", {72}, 100}, Case{"Level 2", {56}, 200}, Case{"Level 3", {60, 38}, 300}}) {
        SCOPED_TRACE(c.level);
        resetClassWide();
        e.prefs.setInt("Credits", 0);
        load(c.level);
        for (std::size_t i = 0; i < c.charges.size() && GolfGameManager::playing; ++i) {
            // The first shot of each level goes straight down the tee; later ones aim at the cup.
            if (i > 0) aimAtCup();
            shot(c.charges[i]);
        }
        EXPECT_TRUE(GolfGameManager::gameClear);
        EXPECT_TRUE(GolfGameManager::isInHole);
        EXPECT_EQ(e.prefs.getInt("Credits"), c.credits);
    }
}

TEST_F(LevelPlayTest, TheHeadlessDumpShowsTheHoleState) {
    const auto dir = testsupport::freshTempDir("dump");
    const auto dump = dir / "out.json";
    const int code = testsupport::runGame("--headless --scene \"Level 1\" --frames 900 --dump \"" + dump.string() + "\" --prefs \"" +
                                              (dir / "prefs.sqlite").string() + "\"",
                                          dir / "output.txt");
    ASSERT_EQ(code, 0) << testsupport::readFile(dir / "output.txt");
    const auto d = nlohmann::json::parse(testsupport::readFile(dump));
    const auto& s = d.at("statics").at("GolfGameManager");
    EXPECT_EQ(s.at("shotsLeft"), 3);
    EXPECT_EQ(s.at("playing"), true);
    EXPECT_EQ(s.at("gameClear"), false);
    EXPECT_EQ(s.at("instance"), "Hole");
    EXPECT_EQ(d.at("statics").at("falllimit").at("fallLimit"), -1.0);
    EXPECT_EQ(d.at("statics").at("testhole").at("gameMenu"), 2);
}

}  // namespace
}  // namespace holetest
