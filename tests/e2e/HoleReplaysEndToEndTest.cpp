// Every hole's replay (tests/data/holes/<level>.replay, written by the hole
// solver) played headless from the level's start: by touches alone it clears
// the hole within its shot limit and earns the level's credits. Every level
// of the build list has one, so a new hole comes with the shots that prove it
// can be cleared. The game numbers a level by its place in the build list;
// the list holds every level scene in order after the menus, so with all the
// levels there, "Level n" is number n.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/RunEnd.h"
#include "e2e/GameRun.h"
#include "engine/JsonFile.h"
#include "engine/Replay.h"
#include "hole/GolfGameManager.h"

namespace {

using nlohmann::json;

const std::filesystem::path kHoles = std::filesystem::path(POCKETPUTT_TEST_DATA) / "holes";

std::vector<std::string> holesWithReplays() {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(kHoles))
        if (entry.path().extension() == ".replay") levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The default game's build list, every scene.
std::vector<std::string> theBuild() {
    std::string error;
    const std::optional<engine::Json> list =
        engine::readJsonFile(std::filesystem::path(POCKETPUTT_ASSETS_DIR) / "games" / "default.json", error);
    EXPECT_TRUE(list) << error;
    return list ? (*list)["scenes"].get<std::vector<std::string>>() : std::vector<std::string>{};
}

std::vector<std::string> levelsOfTheBuild() {
    std::vector<std::string> levels;
    for (const std::string& scene : theBuild())
        if (scene.rfind("Level ", 0) == 0) levels.push_back(scene);
    return levels;
}

int numberInTheName(const std::string& level) { return std::atoi(level.c_str() + std::string("Level ").size()); }

// The level scenes there are, "Level N.json" under assets/scenes, by N.
std::vector<std::string> levelScenes() {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POCKETPUTT_ASSETS_DIR) / "scenes"))
        if (entry.path().extension() == ".json" && entry.path().stem().string().rfind("Level ", 0) == 0)
            levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end(),
              [](const std::string& a, const std::string& b) { return numberInTheName(a) < numberInTheName(b); });
    return levels;
}

int maxHitsOf(const json& dump) {
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "GolfGameManager") return c["fields"]["maxHits"].get<int>();
    return 0;
}

class HoleReplaysEndToEndTest : public ::testing::TestWithParam<std::string> {};

TEST_P(HoleReplaysEndToEndTest, TheSolversShotsClearTheHoleWithinItsLimitAndEarnItsCredits) {
    const std::string level = GetParam();
    const std::filesystem::path script = kHoles / (level + ".replay");
    engine::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(script, error)) << error;
    // As long as a headless replay run waits for the game to settle, at most.
    const int frames = int(replay.lastFrame() + app::RunEnd::kReplayTailCap);
    const json dump = e2e::play({level, script, frames});
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_EQ(dump["scene"]["name"], level);
    const json& hole = dump["statics"]["GolfGameManager"];
    EXPECT_EQ(hole["isInHole"], true);
    EXPECT_EQ(hole["gameClear"], true);
    const int maxHits = maxHitsOf(dump);
    EXPECT_GT(maxHits, 0);
    EXPECT_GE(hole["noOfHits"].get<int>(), 1);
    EXPECT_LE(hole["noOfHits"].get<int>(), maxHits);
    // The level-cleared screen, which after the build's last level says so.
    const std::vector<std::string> build = levelsOfTheBuild();
    const bool last = !build.empty() && build.back() == level;
    const int number = numberInTheName(level);
    EXPECT_TRUE(e2e::drew(dump, "label", last ? "Cleared All Levels" : "Cleared Level " + std::to_string(number)));
    const int credits = GolfGameManager::kCreditsPerLevel * number;
    EXPECT_TRUE(e2e::drew(dump, "label", "+" + std::to_string(credits) + " Credits"));
    EXPECT_EQ(dump["prefs"]["Credits"], credits);
    for (const std::string& e : e2e::errors(dump)) ADD_FAILURE() << "error in the log: " << e;
}

INSTANTIATE_TEST_SUITE_P(Holes, HoleReplaysEndToEndTest, ::testing::ValuesIn(holesWithReplays()),
                         e2e::sceneParamName);

// The menus, then every level scene, in the order of their numbers, closing
// the list: so "Level n" sits at build index n + 1 once all the levels are
// there, and the last of them is followed by "Cleared All Levels".
TEST(HoleReplaysTest, TheBuildListsEveryLevelSceneInOrderAfterTheMenus) {
    std::vector<std::string> expected = {"Startup", "MainMenu"};
    for (const std::string& level : levelScenes()) expected.push_back(level);
    EXPECT_EQ(theBuild(), expected);
}

TEST(HoleReplaysTest, EveryLevelOfTheBuildHasItsReplay) {
    const std::vector<std::string> replays = holesWithReplays();
    const std::vector<std::string> levels = levelsOfTheBuild();
    EXPECT_FALSE(levels.empty());
    for (const std::string& level : levels)
        EXPECT_NE(std::find(replays.begin(), replays.end(), level), replays.end())
            << "no tests/data/holes/" << level << ".replay: build/tools/solver/pocketputt_solver --level \"" << level
            << "\" --out \"tests/data/holes/" << level << ".replay\"";
}

}  // namespace
