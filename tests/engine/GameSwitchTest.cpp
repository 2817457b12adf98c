// Switching to another game's build list: refused with a log line when the
// list is missing, carried out at the end of the frame otherwise, and called
// off by a scene load asked for later in the same frame.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class GameSwitchTest : public testsupport::EngineFixture {
protected:
    GameSwitchTest() {
        std::string error;
        EXPECT_TRUE(e.scenes.loadBuildList("default", error)) << error;
        EXPECT_TRUE(e.loadSceneNow("MainMenu"));
    }
};

TEST_F(GameSwitchTest, TheOtherGamesFirstSceneLoadsAtTheEndOfTheFrameWithItsBuildList) {
    EXPECT_TRUE(e.scenes.loadGame("coinrun"));
    EXPECT_EQ(e.scenes.game(), "default");
    frames(1);
    EXPECT_EQ(e.scenes.game(), "coinrun");
    EXPECT_EQ(e.scenes.activeName(), "CoinRun Menu");
    EXPECT_EQ(e.scenes.activeIndex(), 0);
    EXPECT_EQ(e.scenes.indexOf("Coin Level 1"), 1);
}

TEST_F(GameSwitchTest, AMissingGameIsLoggedAndTheCurrentGameGoesOn) {
    EXPECT_FALSE(e.scenes.loadGame("no such game"));
    EXPECT_TRUE(logContains("no game named \"no such game\""));
    EXPECT_FALSE(e.scenes.hasPending());
    EXPECT_EQ(e.scenes.game(), "default");
}

TEST_F(GameSwitchTest, ALaterSceneLoadInTheSameFrameCallsTheSwitchOff) {
    EXPECT_TRUE(e.scenes.loadGame("coinrun"));
    e.scenes.load("Level 1");
    frames(1);
    EXPECT_EQ(e.scenes.game(), "default");
    EXPECT_EQ(e.scenes.activeName(), "Level 1");
}

}  // namespace
