// The way from the main menu through level selection onto its second page
// and into a level there, by touches alone (tests/data/e2e/PageTwoLevel20.replay),
// headless and read back from the dump.
#include <gtest/gtest.h>

#include "e2e/GameRun.h"

namespace {

using nlohmann::json;

// Dumps taken along the script.
constexpr int kOnThePageTwoTiles = 48;   // the arrow was tapped on frame 30, the tile is tapped on 50
constexpr int kInTheLevel = 240;         // loaded a second after the tap, behind the loading screen

json playThroughTheMenus(int frames) { return e2e::play({std::nullopt, e2e::script("PageTwoLevel20.replay"), frames}); }

TEST(LevelSelectionEndToEndTest, TheNextPageArrowShowsTheSecondPageWithLevel20WhereTheScriptTapsIt) {
    const json dump = playThroughTheMenus(kOnThePageTwoTiles);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "MainMenu");
    EXPECT_TRUE(e2e::drew(dump, "label", "Levels 17 - 25"));
    EXPECT_NE(e2e::fieldsOf(dump, "Menu", "MenuLevelSelection"), nullptr);
    EXPECT_FALSE(e2e::drew(dump, "button", "16")) << "the first page is gone";
    const json* tile = e2e::guiEntry(dump, "button", "20");
    ASSERT_NE(tile, nullptr);
    const float expected[] = {784, 72, 128, 128};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*tile)["rect"][i].get<float>(), expected[i], 0.01f) << "rect[" << i << "]";
}

TEST(LevelSelectionEndToEndTest, TappingTheTileOnTheSecondPageArrivesInThatLevelReadyToPlay) {
    const json dump = playThroughTheMenus(kInTheLevel);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "Level 20");
    const json* manager = e2e::fieldsOf(dump, "Hole", "GolfGameManager");
    ASSERT_NE(manager, nullptr);
    const int maxHits = (*manager)["maxHits"];
    EXPECT_TRUE(e2e::drew(dump, "label", "Shots left: " + std::to_string(maxHits)));
    const json& hole = dump["statics"]["GolfGameManager"];
    EXPECT_EQ(hole["playing"], true);
    EXPECT_EQ(hole["noOfHits"], 0);
    EXPECT_NE(e2e::object(dump, "ball(Clone)"), nullptr);
    EXPECT_NE(e2e::object(dump, "Level 20 Course(Clone)"), nullptr) << "the level's own course is built";
    const json* keeper = e2e::fieldsOf(dump, "Music(Clone)", "Utility");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ((*keeper)["loading"], false) << "the loading screen is down";
    for (const std::string& e : e2e::errors(dump)) ADD_FAILURE() << "error in the log: " << e;
}

}  // namespace
