// The real game, headless, from its first scene: the start-up scene hands
// over to the main menu on its own and keeps the screen awake; the back key
// there ends the game.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

// Runs the game from build index 0 with this replay script; returns the dump.
nlohmann::json runFromStart(const std::string& replay, int frames) {
    const auto dir = testsupport::freshTempDir("run");
    std::ofstream(dir / "replay.txt") << "# pocketputt replay 1\n" << replay;
    const std::string args = "--headless --frames " + std::to_string(frames) + " --replay \"" + (dir / "replay.txt").string() +
                             "\" --dump \"" + (dir / "out.json").string() + "\" --prefs \"" + (dir / "prefs.sqlite").string() + "\"";
    EXPECT_EQ(testsupport::runGame(args, dir / "output.txt"), 0) << testsupport::readFile(dir / "output.txt");
    return nlohmann::json::parse(testsupport::readFile(dir / "out.json"), nullptr, false);
}

int countNamed(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["name"] == name;
    return n;
}

TEST(StartupEndToEndTest, TheGameStartsInTheStartUpSceneAndArrivesInTheMainMenu) {
    const auto dump = runFromStart("", 3);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "MainMenu");
    EXPECT_EQ(dump["scene"]["buildIndex"], 1);
    EXPECT_EQ(dump["statics"]["NeverSleepScript"]["instance"], "Never Sleep") << "it came along from the start-up scene";
    for (const auto& line : dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST(StartupEndToEndTest, TheBackKeyInTheMainMenuEndsTheGame) {
    const auto dump = runFromStart("20 key escape down\n21 key escape up\n", 60);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_TRUE(dump["quit"].get<bool>());
    EXPECT_EQ(dump["frame"], 20) << "the game ends with the frame of the key";
    EXPECT_EQ(dump["scene"]["name"], "MainMenu");
    EXPECT_EQ(countNamed(dump, "Music(Clone)"), 1);
}

}  // namespace
