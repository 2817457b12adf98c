// Switching to another game's build list: carried out at the end of the
// frame at that game's first scene, keeping what survives loads unless it is
// a fresh start; refused with a log line when the list cannot be read; called
// off by a scene load asked for later in the same frame.
#include <fstream>

#include "engine/Lookups.h"
#include "engine/Scenes.h"
#include "support/EngineFixture.h"

namespace {

using GameStart = engine::Scenes::GameStart;

// Checks how a change of game is requested, carried out and abandoned. The fixture writes two
// build lists whose scenes each hold one marker object named after the scene, so finding a marker
// tells which scene is loaded. Every test starts in the game "first" at its second scene, Two,
// with an object Keeper that is marked to survive loads. Requests made through e.scenes take
// effect only when frames runs, so the checks before and after that call look at different states.
class GameSwitchTest : public testsupport::EngineFixture {
protected:
    GameSwitchTest() {
        const auto dir = testsupport::freshTempDir("game-switch");
        std::filesystem::create_directories(dir / "games");
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "games" / "first.json") << R"({ "scenes": ["One", "Two"] })";
        std::ofstream(dir / "games" / "second.json") << R"({ "scenes": ["Other"] })";
        for (const char* name : {"One", "Two", "Other"})
            std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << R"({ "objects": [ { "name": ")" << name << R"( Marker" } ] })";
        e.resources.setRoots({dir});
        std::string error;
        EXPECT_TRUE(e.scenes.loadBuildList("first", error)) << error;
        e.loadSceneNow(1);
        engine::dontDestroyOnLoad(e.objects.create("Keeper"));
    }
};

TEST_F(GameSwitchTest, TheOtherGamesFirstSceneLoadsAtTheEndOfTheFrameWithItsBuildList) {
    for (GameStart start : {GameStart::KeepSurvivors, GameStart::Fresh}) {
        SCOPED_TRACE(start == GameStart::Fresh ? "fresh" : "keeping survivors");
        e.scenes.load(1);
        frames(1);
        // The second pass begins in the game "second", where the first pass ended, so the starting
        // game has to be restored.
        EXPECT_TRUE(e.scenes.loadGame("first"));
        frames(1);
        // After a pass that kept survivors Keeper may still be there; creating it only when absent
        // avoids a second object of the same name.
        if (!engine::find("Keeper")) engine::dontDestroyOnLoad(e.objects.create("Keeper"));

        EXPECT_TRUE(e.scenes.loadGame("second", start));
        EXPECT_EQ(e.scenes.game(), "first") << "nothing changes before the end of the frame";
        frames(1);
        EXPECT_EQ(e.scenes.game(), "second");
        EXPECT_EQ(e.scenes.activeName(), "Other");
        EXPECT_EQ(e.scenes.activeIndex(), 0);
        EXPECT_TRUE(engine::find("Other Marker"));
        EXPECT_EQ(engine::find("Keeper") != nullptr, start == GameStart::KeepSurvivors)
            << "a fresh start drops what survived the first game's loads";
    }
}

TEST_F(GameSwitchTest, AGameThatCannotBeReadIsLoggedAndTheCurrentGameGoesOn) {
    EXPECT_FALSE(e.scenes.loadGame("missing", GameStart::Fresh));
    EXPECT_TRUE(logContains("Cannot switch to the game \"missing\""));
    // An unreadable list is refused during the call itself, so nothing waits for the end of the
    // frame, and even a fresh start costs no objects.
    EXPECT_FALSE(e.scenes.hasPending());
    frames(1);
    EXPECT_EQ(e.scenes.game(), "first");
    EXPECT_EQ(e.scenes.activeName(), "Two");
    EXPECT_TRUE(engine::find("Keeper"));
    EXPECT_TRUE(engine::find("Two Marker"));
}

TEST_F(GameSwitchTest, ALaterSceneLoadInTheSameFrameCallsTheSwitchOff) {
    // A fresh start is asked for on purpose: had any of the switch gone ahead, Keeper would be
    // gone. Scene 0 is One, not the Two that was already active, so the name also proves that the
    // later load ran.
    EXPECT_TRUE(e.scenes.loadGame("second", GameStart::Fresh));
    e.scenes.load(0);
    frames(1);
    EXPECT_EQ(e.scenes.game(), "first");
    EXPECT_EQ(e.scenes.activeName(), "One");
    EXPECT_TRUE(engine::find("Keeper")) << "the load that won keeps what survives loads";
}

}  // namespace
