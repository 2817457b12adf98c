// The coin run played headless by its replays (tests/data/coinrun): every coin
// level cleared in time by the keys on the car's pads, one after another with
// the same preferences, so the "level" record climbs and is kept between
// runs; a run that runs out of time; the menu's panels by touch; the ways
// between the coin run and the 25-level game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

const std::filesystem::path kReplays = std::filesystem::path(POCKETPUTT_TEST_DATA) / "coinrun";

class CoinRunEndToEndTest : public ::testing::Test {
protected:
    CoinRunEndToEndTest() : dir_(testsupport::freshTempDir("coinrun" + std::to_string(++runs_))) {}

    // One headless run of the coin run on a replay, on this test's own preferences file.
    json play(const std::string& replay, const std::string& scene = "", int frames = 0, const std::string& game = "coinrun") {
        std::string args = "--headless --game " + game + " --dump \"" + (dir_ / "dump.json").string() + "\" --prefs \"" +
                           (dir_ / "prefs.sqlite").string() + "\" --replay \"" + (kReplays / replay).string() + "\"";
        if (!scene.empty()) args += " --scene \"" + scene + "\"";
        if (frames > 0) args += " --frames " + std::to_string(frames);
        const int code = testsupport::runGame(args, dir_ / "output.txt");
        EXPECT_EQ(code, 0) << testsupport::readFile(dir_ / "output.txt");
        return json::parse(testsupport::readFile(dir_ / "dump.json"), nullptr, false);
    }
    static const json* manager(const json& dump) {
        for (const auto& o : dump["objects"])
            for (const auto& c : o["components"])
                if (c["type"] == "DGameManager") return &c["fields"];
        return nullptr;
    }
    // Objects whose audio source plays music: the game keeps exactly one.
    static int musicPlayers(const json& dump) {
        int n = 0;
        for (const auto& o : dump["objects"])
            for (const auto& c : o["components"])
                n += c["type"] == "AudioSource" && c["fields"].value("isMusic", false);
        return n;
    }
    static bool drew(const json& dump, const std::string& text) {
        for (const auto& g : dump["gui"])
            if (g.value("text", "") == text) return true;
        return false;
    }

private:
    static inline int runs_ = 0;
    std::filesystem::path dir_;
};

TEST_F(CoinRunEndToEndTest, EachCoinLevelsReplayCollectsEveryCoinInTimeAndTheRecordIsKept) {
    for (int n = 1; n <= 3; ++n) {
        const std::string level = "Coin Level " + std::to_string(n);
        SCOPED_TRACE(level);
        const json dump = play(level + ".replay", level);
        const json* m = manager(dump);
        ASSERT_TRUE(m);
        EXPECT_EQ((*m)["currentCoins"], (*m)["maxCoins"]);
        EXPECT_GE((*m)["maxCoins"].get<int>(), 6);
        EXPECT_GT((*m)["time"].get<float>(), 0);
        EXPECT_FALSE((*m)["playing"].get<bool>());
        // The last scene of the build closes the run of levels.
        EXPECT_TRUE(drew(dump, n < 3 ? "Cleared Level " + std::to_string(n) : "Cleared All Levels"));
        EXPECT_EQ(dump["prefs"]["level"], n) << "the record of the runs before is kept and raised";
    }
    // Clearing the first level again never lowers the record.
    const json again = play("Coin Level 1.replay", "Coin Level 1");
    EXPECT_EQ(again["prefs"]["level"], 3);
}

TEST_F(CoinRunEndToEndTest, RunningOutOfTimeEndsInGameOverWithTheCarStopped) {
    const json dump = play("Run Out Of Time.replay", "Coin Level 3");
    const json* m = manager(dump);
    ASSERT_TRUE(m);
    EXPECT_EQ((*m)["time"], 0);
    EXPECT_LT((*m)["currentCoins"].get<int>(), (*m)["maxCoins"].get<int>());
    EXPECT_TRUE(drew(dump, "Game Over!"));
    EXPECT_TRUE(drew(dump, "Retry"));
    EXPECT_FALSE(dump["prefs"].contains("level"));
    for (const auto& o : dump["objects"]) EXPECT_NE(o["name"], "MobileControls");
}

TEST_F(CoinRunEndToEndTest, TheMenusPlayButtonAndALevelTileLeadIntoTheLevel) {
    const json menu = play("Menu To Coin Level 1.replay", "", 5);
    EXPECT_EQ(menu["scene"]["name"], "CoinRun Menu");
    EXPECT_EQ(musicPlayers(menu), 1) << "the menu plays the music from its first frames";
    const json dump = play("Menu To Coin Level 1.replay", "", 150);
    EXPECT_EQ(dump["scene"]["name"], "Coin Level 1");
    EXPECT_EQ(dump["scene"]["game"], "coinrun");
    EXPECT_EQ(musicPlayers(dump), 1);
}

TEST_F(CoinRunEndToEndTest, TheMainMenusCoinRunButtonLeadsInAndMiniGolfLeadsBack) {
    const json in = play("Coin Run And Back.replay", "", 90, "default");
    EXPECT_EQ(in["scene"]["name"], "CoinRun Menu");
    EXPECT_EQ(in["scene"]["game"], "coinrun");
    EXPECT_EQ(musicPlayers(in), 1) << "the golf game's music player comes along, and no second one is made";
    const json back = play("Coin Run And Back.replay", "", 200, "default");
    EXPECT_EQ(back["scene"]["name"], "MainMenu");
    EXPECT_EQ(back["scene"]["game"], "default");
    EXPECT_EQ(musicPlayers(back), 1);
}

TEST_F(CoinRunEndToEndTest, StoreOnTheClearedScreenOpensTheGolfGamesSkinChooser) {
    const json dump = play("Cleared To The Store.replay", "Coin Level 1", 500);
    EXPECT_EQ(dump["scene"]["name"], "MainMenu");
    bool chooser = false;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"]) chooser |= c["type"] == "MenuSelection";
    EXPECT_TRUE(chooser);
}

}  // namespace
