// The player's paths through the real game, headless, driven by touch-only
// replay scripts (tests/data/e2e) and read back from the dump: clearing
// Level 1 and going on to Level 2, turning the aim, the start-up hand-over
// to the main menu, and running out of shots. Each level's script plays
// twice: in the level given on the command line with the plain ball, and in
// the level reached through the menus with a skin chosen in the store.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/GameRun.h"

namespace {

using nlohmann::json;

// Dumps taken along ClearLevel1.replay.
constexpr int kAfterStartTapped = 29;   // "Start" was tapped on frame 12
// Has to stay below the frame of that tap, or the dump would show the game already leaving the
// cleared screen.
constexpr int kClearedAWhile = 419;     // the ball dropped in near frame 265; "Next Level" is tapped on 420
// 120 frames after the tap on "Next Level", two seconds at 60 frames a second, which leaves time
// for the load.
constexpr int kInLevel2 = 540;

// The parameter says whether the run is skinned: false starts in the level directly, true goes
// through the menus and the store first. The tests use the same frame numbers for both.
class PlayerPathsEndToEndTest : public ::testing::TestWithParam<bool> {
protected:
    // Fills Run in the order of its fields: scene, replay, frames, skinned; the build list stays
    // the default. In a skinned run e2e::play adds kMenuFrames to the frame count and to the
    // script alike, so 419 becomes 533 and the tap on 420 moves to 534. The scene must be a "Level
    // N", since the tile to tap is worked out from its number.
    json play(const std::string& scene, const std::string& script, int frames) {
        return e2e::play({scene, e2e::script(script), frames, GetParam()});
    }
    json playLevel1Clearing(int frames) { return play("Level 1", "ClearLevel1.replay", frames); }
    // The ball's look: the second skin of the store's catalogue, or the plain ball's.
    static const char* expectedBallMaterial(bool skinned) { return skinned ? "SkinStripes" : "Ball"; }
};

// Reports each error with its own text, and lets the test go on after one.
void expectNoErrors(const json& dump) {
    for (const std::string& e : e2e::errors(dump)) ADD_FAILURE() << "error in the log: " << e;
}

TEST_P(PlayerPathsEndToEndTest, StartOnTheHelpScreenLetsTheGameRun) {
    const json dump = playLevel1Clearing(kAfterStartTapped);
    // Has to stop the test here: a dump that did not parse comes back discarded, and looking up a
    // key in it would throw.
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["timeScale"], 1.0);
    // Null both when the object is gone and when only the component is, so either way of closing
    // the screen passes.
    EXPECT_EQ(e2e::fieldsOf(dump, "Controls Help", "MenuControls"), nullptr) << "the help screen is gone";
    EXPECT_FALSE(e2e::drew(dump, "button", "Start"));
    EXPECT_TRUE(e2e::drew(dump, "label", "Shots left: 3"));
    const json* look = e2e::fieldsOf(dump, "ball(Clone)", "MeshRenderer");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ((*look)["materials"][0]["name"], expectedBallMaterial(GetParam()));
    expectNoErrors(dump);
}

TEST_P(PlayerPathsEndToEndTest, TwoPressesOfTheShotButtonSinkTheBallAndClearTheHole) {
    const json dump = playLevel1Clearing(kClearedAWhile);
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_EQ(dump["scene"]["name"], "Level 1");
    const json& hole = dump["statics"]["GolfGameManager"];
    EXPECT_EQ(hole["isInHole"], true);
    EXPECT_EQ(hole["gameClear"], true);
    EXPECT_EQ(hole["playing"], false);
    EXPECT_EQ(hole["noOfHits"], 1) << "one charge and one strike";
    // Exact because each run has a fresh preferences file: nothing was saved before, and Level 1
    // earns 100.
    EXPECT_EQ(dump["prefs"]["Credits"], 100);
    EXPECT_EQ(e2e::object(dump, "Shoot"), nullptr);
    EXPECT_EQ(e2e::object(dump, "Camera"), nullptr);

    // It stays in the cup: nothing under the cup counts as out of course.
    const json* ball = e2e::object(dump, "ball(Clone)");
    const json* cup = e2e::object(dump, "Cup");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(cup, nullptr);
    EXPECT_LT((*ball)["position"][1].get<float>(), -0.1f) << (*ball)["position"];
    // Distance in x and z only; the height was checked on its own above.
    const float fromCup = std::hypot((*ball)["position"][0].get<float>() - (*cup)["position"][0].get<float>(),
                                     (*ball)["position"][2].get<float>() - (*cup)["position"][2].get<float>());
    EXPECT_LT(fromCup, 0.15f) << (*ball)["position"] << " in the cup at " << (*cup)["position"];
    for (const auto& s : dump["sounds"]) EXPECT_NE(s["clip"], "OutOfCourse") << "frame " << s["frame"];

    EXPECT_TRUE(e2e::drew(dump, "label", "+100 Credits"));
    EXPECT_TRUE(e2e::drew(dump, "label", "Cleared Level 1"));
    // Three shots less the one strike would read 2, so this is the text the in-play display would
    // still show.
    EXPECT_FALSE(e2e::drew(dump, "label", "Shots left: 2")) << "the in-play display is gone";
    const json* next = e2e::guiEntry(dump, "button", "Next Level");
    ASSERT_NE(next, nullptr);
    // Where the script taps it.
    const float expected[] = {1014, 325.44f, 256, 92.16f};
    // If the layout moves the button, this fails with the rect that changed, where the test that
    // goes on to Level 2 would only show that the tap missed.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*next)["rect"][i].get<float>(), expected[i], 0.01f) << "rect[" << i << "]";
    expectNoErrors(dump);
}

TEST_P(PlayerPathsEndToEndTest, NextLevelOnTheClearedScreenArrivesInLevel2) {
    const json dump = playLevel1Clearing(kInLevel2);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "Level 2");
    // The build list opens with Startup at 0 and MainMenu at 1, so Level 1 is 2 and Level 2 is 3.
    EXPECT_EQ(dump["scene"]["buildIndex"], 3);
    const json* manager = e2e::fieldsOf(dump, "Hole", "GolfGameManager");
    ASSERT_NE(manager, nullptr);
    const int maxHits = (*manager)["maxHits"];
    EXPECT_TRUE(e2e::drew(dump, "label", "Shots left: " + std::to_string(maxHits)));
    EXPECT_EQ(dump["statics"]["GolfGameManager"]["playing"], true);
    EXPECT_EQ(dump["statics"]["GolfGameManager"]["isInHole"], false);
    EXPECT_EQ(dump["prefs"]["Credits"], 100) << "the credits of Level 1 are kept";
    EXPECT_NE(e2e::object(dump, "Shoot"), nullptr);
    EXPECT_NE(e2e::object(dump, "Camera"), nullptr);
    expectNoErrors(dump);
}

TEST_P(PlayerPathsEndToEndTest, TheStickHeldFullyRightForSixtyFramesTurnsTheAimAQuarter) {
    // A dump shows only the end of a run, so the same script is played twice from the start and
    // cut off at frame 5 and at frame 100.
    const json before = play("Level 2", "TurnRight.replay", 5);
    const json after = play("Level 2", "TurnRight.replay", 100);
    ASSERT_FALSE(before.is_discarded());
    ASSERT_FALSE(after.is_discarded());
    const json* rigBefore = e2e::object(before, "CamControl(Clone)");
    const json* rigAfter = e2e::object(after, "CamControl(Clone)");
    ASSERT_TRUE(rigBefore && rigAfter);
    EXPECT_NEAR((*rigBefore)["euler"][1].get<float>(), 0.0f, 1e-3f);
    EXPECT_NEAR((*rigAfter)["euler"][1].get<float>(), 90.0f, 1e-2f) << "1.5 degrees a frame, 60 frames";
    const json* stick = e2e::fieldsOf(after, "Camera", "JoystickCS");
    ASSERT_NE(stick, nullptr);
    // Compared exactly, without a tolerance: a released stick has to read zero, not nearly zero.
    EXPECT_EQ((*stick)["position"], json::array({0.0, 0.0})) << "released";
    EXPECT_EQ(after["statics"]["GolfGameManager"]["noOfHits"], 0) << "turning strikes nothing";
    expectNoErrors(after);
}

// Takes no parameter, as a skinned run has to name a level. With neither scene nor script, the
// game starts at build index 0 and gets no touches for its 120 frames.
TEST(StartUpEndToEndTest, TheGameStartsAtIndexZeroAndArrivesInTheMainMenuWithOneMusicPlayer) {
    const json dump = e2e::play({std::nullopt, std::nullopt, 120});
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "MainMenu");
    EXPECT_EQ(dump["scene"]["buildIndex"], 1);
    // Has to hold before the next line, which follows the pointer from e2e::object without a
    // check.
    ASSERT_EQ(e2e::countNamed(dump, "Music(Clone)"), 1);
    EXPECT_EQ((*e2e::object(dump, "Music(Clone)"))["survivesLoads"], true);
    expectNoErrors(dump);
}

TEST_P(PlayerPathsEndToEndTest, ThreeWeakShotsOnLevel1EndTheHoleAsOver) {
    const json dump = play("Level 1", "RunOutOfShots.replay", 600);
    ASSERT_FALSE(dump.is_discarded());
    const json* manager = e2e::fieldsOf(dump, "Hole", "GolfGameManager");
    ASSERT_NE(manager, nullptr);
    const json& hole = dump["statics"]["GolfGameManager"];
    // Compared with the limit in the same dump, not with a fixed 3; the script's shots must still
    // use up whatever limit the level has.
    EXPECT_EQ(hole["noOfHits"], (*manager)["maxHits"]);
    EXPECT_EQ(hole["shotsLeft"], 0);
    EXPECT_EQ(hole["isInHole"], false);
    EXPECT_EQ(hole["playing"], false);
    EXPECT_TRUE(e2e::drew(dump, "label", "Game Over!"));
    EXPECT_TRUE(e2e::drew(dump, "button", "Retry"));
    EXPECT_FALSE(e2e::drew(dump, "label", "Cleared Level 1"));
    // The key has to be absent, not just 0. In the skinned run this also means that choosing a
    // skin in the store writes no credits.
    EXPECT_FALSE(dump["prefs"].contains("Credits")) << "a lost hole earns nothing";
    EXPECT_EQ(e2e::object(dump, "Shoot"), nullptr);
    EXPECT_EQ(e2e::object(dump, "Camera"), nullptr);
    expectNoErrors(dump);
}

// Names the two runs of each test "Plain" and "Skinned" in place of the default 0 and 1.
INSTANTIATE_TEST_SUITE_P(Ball, PlayerPathsEndToEndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& run) { return run.param ? "Skinned" : "Plain"; });

}  // namespace
