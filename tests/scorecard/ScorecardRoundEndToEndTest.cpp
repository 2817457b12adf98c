// The scorecard mode played headless by touches alone: each hole's solver
// script clears it within its shot limit, paying no credits, and a whole
// round from the mode's main menu (tests/data/scorecard/Round.replay) ends on
// the final total, whose card matches the shots of every hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunEnd.h"
#include "e2e/GameRun.h"
#include "engine/JsonFile.h"
#include "engine/Replay.h"

namespace {

using nlohmann::json;

// Plays recorded touch scripts through headless runs of the game and checks the JSON dump each run
// leaves. The hole names come from the mode's own scene list and feed both the per-hole suite and
// the round test. play() sizes a run from its script, and strikesIn() counts the shots in the same
// script, which gives the tests a figure independent of the game's counter. The round test
// measures its card against the single-hole scripts, so Round.replay must take as many strikes on
// a hole as that hole's own script does.
const std::filesystem::path kData = std::filesystem::path(POCKETPUTT_TEST_DATA) / "scorecard";

// Called both to list the suite's parameters and inside the round test. A list that can't be read
// is reported and gives an empty vector, so the empty optional is not dereferenced.
std::vector<std::string> holesOfTheMode() {
    std::string error;
    const std::optional<engine::Json> list =
        engine::readJsonFile(std::filesystem::path(POCKETPUTT_ASSETS_DIR) / "games" / "scorecard.json", error);
    EXPECT_TRUE(list) << error;
    std::vector<std::string> holes;
    // Scene 0 is left out as it is not played as a hole. That makes scenes[1] holes[0], which the
    // round test pairs with entry 1 of the card.
    if (list)
        for (std::size_t i = 1; i < (*list)["scenes"].size(); ++i) holes.push_back((*list)["scenes"][i].get<std::string>());
    return holes;
}

std::filesystem::path replayOf(const std::string& hole) { return kData / "holes" / (hole + ".replay"); }

// Strikes in a solver script: every second press of the shot button.
int strikesIn(const std::filesystem::path& script) {
    std::ifstream in(script);
    int presses = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string frame, kind;
        int finger = -1;
        // A line counts only if it starts with a frame, "press" and finger 1. Shorter lines, or
        // ones whose third word is no number, fail the extraction and are passed over.
        if (words >> frame >> kind >> finger && kind == "press" && finger == 1) ++presses;
    }
    // Two presses make one strike: 6 presses give 3, and a seventh without its partner still gives
    // 3.
    return presses / 2;
}

json play(const std::filesystem::path& script, std::optional<std::string> scene) {
    engine::Replay replay;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(replay.load(script, error)) << error;
    // The script is loaded here just for its length. The tail added after the last touch gives the
    // final shot time to play out before the dump is taken.
    e2e::Run run{.scene = std::move(scene), .replay = script, .frames = int(replay.lastFrame() + app::RunEnd::kReplayTailCap)};
    run.game = "scorecard";
    return e2e::play(run);
}

const json* keeperFields(const json& dump) { return e2e::fieldsOf(dump, "Classic Keeper(Clone)", "game"); }

class ScorecardHoleReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScorecardHoleReplayTest, TheSolversShotsClearTheHoleWithinItsLimitAndPayNothing) {
    const std::string hole = GetParam();
    // Checked before the run, so a missing script stops the test with the solver command that
    // writes it.
    ASSERT_TRUE(std::filesystem::exists(replayOf(hole)))
        << "build/tools/solver/pocketputt_solver --game scorecard --level \"" << hole << "\" --out \"" << replayOf(hole).string() << "\"";
    const json dump = play(replayOf(hole), hole);
    // The lines below index into the dump, which a discarded value doesn't allow, so the test has
    // to stop here.
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_EQ(dump["scene"]["name"], hole);
    const json& manager = dump["statics"]["GolfGameManager"];
    EXPECT_EQ(manager["isInHole"], true);
    const json* fields = e2e::fieldsOf(dump, "Hole", "GolfGameManager");
    ASSERT_TRUE(fields);
    // The count is a static of the manager, while the limit is a field of the component on this
    // scene's "Hole" object.
    EXPECT_LE(manager["noOfHits"].get<int>(), (*fields)["maxHits"].get<int>());
    // Guards the script as well as the game: 6 presses of finger 1 must have become exactly 3
    // hits, with none ignored and none added.
    EXPECT_EQ(manager["noOfHits"].get<int>(), strikesIn(replayOf(hole)));
    // The default of 0 lets a run pass that has never stored the key.
    EXPECT_EQ(dump["prefs"].value("Credits", 0), 0) << "the mode pays no credits";
    EXPECT_EQ(dump["statics"]["game"]["isInHole"], true) << "the card feed told the keeper's values";
    for (const std::string& e : e2e::errors(dump)) ADD_FAILURE() << "error in the log: " << e;
}

// The name function is needed because gtest accepts only letters, digits and underscores in test
// names, and scene names such as "Classic 9" hold a space.
INSTANTIATE_TEST_SUITE_P(Classic, ScorecardHoleReplayTest, ::testing::ValuesIn(holesOfTheMode()),
                         e2e::sceneParamName);

TEST(ScorecardRoundTest, ARoundByTouchesEndsOnTheFinalTotalWithTheCardOfItsShots) {
    const json dump = play(kData / "Round.replay", std::nullopt);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "Classic 9");
    EXPECT_EQ(dump["statics"]["game"]["menu"], 2) << "the final total";
    const json* card = keeperFields(dump);
    ASSERT_TRUE(card);
    const std::vector<int> pars = (*card)["holes"].get<std::vector<int>>();
    const std::vector<int> hits = (*card)["holesHits"].get<std::vector<int>>();
    const std::vector<int> totals = (*card)["holesTotal"].get<std::vector<int>>();
    const std::vector<std::string> holes = holesOfTheMode();
    // The card has one entry more than there are holes: hole k sits at entry k, and entry 0
    // belongs to no hole.
    ASSERT_EQ(hits.size(), holes.size() + 1);
    for (std::size_t k = 1; k <= holes.size(); ++k) {
        SCOPED_TRACE(holes[k - 1]);
        EXPECT_EQ(hits[k], strikesIn(replayOf(holes[k - 1]))) << "the card's hits are the shots played";
        // Totals are relative to par: 4 hits on a par of 3 give 1, and 2 hits give -1.
        EXPECT_EQ(totals[k], hits[k] - pars[k]);
    }
    // Starts at entry 1 like the loop above, so the sum covers the holes alone. It can be
    // negative.
    const int total = std::accumulate(totals.begin() + 1, totals.end(), 0);
    EXPECT_EQ((*card)["totalGameScore"], total);
    EXPECT_TRUE(e2e::drew(dump, "label", std::to_string(total))) << "the final total shows it";
    EXPECT_EQ(e2e::countNamed(dump, "Classic Keeper(Clone)"), 1) << "one keeper the whole round";
    EXPECT_FALSE(dump["pointerLocked"]);
    EXPECT_TRUE(dump["pointerVisible"]);
    EXPECT_EQ(dump["prefs"].value("Credits", 0), 0) << "the mode pays no credits";
    for (const std::string& e : e2e::errors(dump)) ADD_FAILURE() << "error in the log: " << e;
}

// "Classic 9" on the 25-level game's main menu starts the mode afresh, and
// the arrow on the mode's menu starts the 25-level game afresh again.
TEST(ScorecardRoundTest, TheMainMenuLeadsIntoTheModeAndItsMenuBack) {
    struct Case {
        int frames;
        const char* game;
        const char* scene;
        bool keeper;
    };
    // Both cases play the same script from its start and differ in where they stop: by frame 45 it
    // has entered the mode, by frame 120 it has come back out. A change to the script's timing has
    // to keep both frames on the right side of the switches.
    for (const Case c : {Case{45, "scorecard", "Classic Menu", true}, Case{120, "default", "MainMenu", false}}) {
        SCOPED_TRACE(c.game);
        const json dump = e2e::play({.replay = kData / "InAndOut.replay", .frames = c.frames});
        ASSERT_FALSE(dump.is_discarded());
        EXPECT_EQ(dump["scene"]["game"], c.game);
        EXPECT_EQ(dump["scene"]["name"], c.scene);
        EXPECT_EQ(e2e::countNamed(dump, "Classic Keeper(Clone)"), c.keeper ? 1 : 0);
        EXPECT_EQ(e2e::countNamed(dump, "Music(Clone)"), c.keeper ? 0 : 1) << "one game's music at a time";
        for (const std::string& e : e2e::errors(dump)) ADD_FAILURE() << "error in the log: " << e;
    }
}

}  // namespace
