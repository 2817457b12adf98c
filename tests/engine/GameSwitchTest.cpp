// Switching to another build list: a fresh start of that game at its first
// scene, survivors and all gone; a list that cannot be read changes nothing.
#include <fstream>

#include "engine/Lookups.h"
#include "engine/Scenes.h"
#include "support/EngineFixture.h"

namespace {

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

TEST_F(GameSwitchTest, AnotherGameStartsAfreshAtItsFirstScene) {
    e.scenes.switchGame("second");
    e.scenes.load(0);   // a scene load of the same frame gives way
    frames(1);
    EXPECT_EQ(e.scenes.game(), "second");
    EXPECT_EQ(e.scenes.activeName(), "Other");
    EXPECT_TRUE(engine::find("Other Marker"));
    EXPECT_FALSE(engine::find("Keeper")) << "what survived the first game's loads goes too";
}

TEST_F(GameSwitchTest, AnUnknownGameLeavesThePlayerWhereTheyAre) {
    e.scenes.switchGame("missing");
    frames(1);
    EXPECT_TRUE(logContains("Cannot switch to the game \"missing\""));
    EXPECT_EQ(e.scenes.game(), "first");
    EXPECT_EQ(e.scenes.activeName(), "Two");
    EXPECT_TRUE(engine::find("Keeper"));
    EXPECT_TRUE(engine::find("Two Marker"));
}

}  // namespace
