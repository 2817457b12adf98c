// The controls as a level has them, built from the game's templates and
// driven by replay scripts: in-process through the real replay reader, and
// through the game executable itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "controls/ControlsFixture.h"
#include "controls/ControlsTestReceiver.h"
#include "controls/KeyboardTouches.h"
#include "engine/Lookups.h"
#include "engine/Replay.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(POCKETPUTT_TEST_DATA) / "controls";
// Long enough for the whole stick hold, frames 6 to 65, both presses and a stretch of rest after
// them. It is also the expected number of recorded deltas, one a frame.
constexpr int kFrames = 130;

// A script of touches alone and the same play on the keyboard.
const char* const kScripts[] = {"TurnAndShoot.replay", "KeyboardTurnAndShoot.replay"};

// A level's screen, as the game starts headless.
class LevelControlsTest : public controlstest::ControlsFixture {
protected:
    // Runs after the base fixture's constructor and replaces its 1000 x 600 screen. The size
    // matches the --size given to the executable below, so the touch positions in the scripts mean
    // the same in both.
    LevelControlsTest() {
        e.app.screenWidth = 1280;
        e.app.screenHeight = 720;
    }
    // The frame loop's input step, as the game runs it on a replay.
    void play(const engine::Replay& replay, int frameCount) {
        for (int i = 0; i < frameCount; ++i) {
            // The script is asked for the frame about to run, one past the current count. The same
            // number picks both the input and the time step, so the two cannot drift apart.
            const std::int64_t frame = e.time.frameCount + 1;
            e.input.beginFrame();
            replay.apply(frame, e.input);
            // Has to come after the replay has set this frame's keys and before endFrame closes
            // the input. Earlier, it would work from the keys of the frame before.
            controls::addKeyboardTouches(e);
            e.input.endFrame(float(e.app.screenHeight));
            // A frame for which the script gives no time step runs at 1/60 of a second.
            e.runFrame(replay.dtFor(frame).value_or(1.0f / 60));
        }
    }
    // Gives null both when no object has the name and when the object lacks the component, so
    // callers check the result before they read from it.
    static ControlsTestReceiver* receiver(const char* name) {
        engine::GameObject* o = engine::find(name);
        return o ? o->getComponent<ControlsTestReceiver>() : nullptr;
    }
};

// Adds the script parameter on top of the level fixture instead of inside it, because the registry
// test below uses the same fixture without a parameter.
class ControlsEndToEndTest : public LevelControlsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ControlsEndToEndTest, StickHeldRightTurnsSixtyFramesAndEachPressClicksOnce) {
    ASSERT_TRUE(e.loadSceneFile(kData / "ControlsScene.json", "ControlsScene", 0)) << e.lastLoadError();
    engine::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(kData / GetParam(), error)) << error;
    play(replay, kFrames);

    const ControlsTestReceiver* pivot = receiver("CamControl(Clone)");
    const ControlsTestReceiver* ball = receiver("ball(Clone)");
    ASSERT_TRUE(pivot && ball);
    // Frame numbers start at 1 and the vector at 0, so frame 6, the first held one, is deltas[5],
    // and frame 65, the last, is deltas[64]: 60 values of 1 with zeros around them.
    const std::vector<float>& deltas = pivot->deltas;
    ASSERT_EQ(deltas.size(), std::size_t(kFrames)) << "one SetDeltaMouseX a frame from the first";
    for (int frame = 1; frame <= kFrames; ++frame) {
        const bool held = frame >= 6 && frame <= 65;
        EXPECT_FLOAT_EQ(deltas[std::size_t(frame - 1)], held ? 1.0f : 0.0f) << "frame " << frame;
    }
    // Counts presses, not frames held: a button that sent its message on each frame of a press
    // would end with more than two.
    EXPECT_EQ(ball->clicks, 2);
    EXPECT_EQ(errorCount(), 0);
}

// The registry is static and outlives a scene. If the second load did not fill it again, it would
// still hold handles to the first level's destroyed joysticks, and get() would return null for
// them.
TEST_F(LevelControlsTest, RegistryIsRefilledForEachLevel) {
    for (int level = 0; level < 2; ++level) {
        ASSERT_TRUE(e.loadSceneFile(kData / "ControlsScene.json", "ControlsScene", level)) << e.lastLoadError();
        frames(1);
        ASSERT_EQ(JoystickCS::joysticks.size(), 2u);
        for (const auto& entry : JoystickCS::joysticks) EXPECT_TRUE(entry.get()) << "level " << level;
    }
    // A finger that slides from the stick onto the button hands over in the new level too.
    const JoystickCS* stick = engine::find("Camera")->getComponent<JoystickCS>();
    // The finger lands on the stick, moves 36 pixels right so that the stick reads above zero,
    // then jumps to the button without being lifted. The button must take it and make the stick
    // let go and return to zero.
    frameWith({touch(1, {214, 202}, engine::TouchPhase::Began)});
    frameWith({touch(1, {250, 202}, engine::TouchPhase::Moved)});
    ASSERT_GT(stick->position.x, 0);
    frameWith({touch(1, {1113, 205}, engine::TouchPhase::Moved)});
    EXPECT_EQ(stick->lastFingerId, -1);
    EXPECT_FLOAT_EQ(stick->position.x, 0);
    ASSERT_NE(receiver("ball(Clone)"), nullptr);
    EXPECT_EQ(receiver("ball(Clone)")->clicks, 1);
}

// Both scripts run against the same expectations, which is what proves that the keyboard plays
// like the touches.
INSTANTIATE_TEST_SUITE_P(Scripts, ControlsEndToEndTest, ::testing::ValuesIn(kScripts));

// ---- the game executable ----------------------------------------------------

class ControlsExecutableTest : public ::testing::TestWithParam<const char*> {
protected:
    // Builds a small asset tree of its own: one game with one scene, plus the two control
    // templates copied from the real assets, so that a change to those templates is tested here
    // too. The scene is stored as Controls.json because the game's list names it "Controls".
    ControlsExecutableTest() {
        dir = testsupport::freshTempDir("run");
        const std::filesystem::path assets = dir / "assets";
        for (const char* d : {"games", "scenes", "templates"}) std::filesystem::create_directories(assets / d);
        for (const char* t : {"TurnStick.json", "ShotButton.json"})
            std::filesystem::copy_file(std::filesystem::path(POCKETPUTT_ASSETS_DIR) / "templates" / t, assets / "templates" / t);
        std::filesystem::copy_file(kData / "ControlsExeScene.json", assets / "scenes" / "Controls.json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game is started.
        std::ofstream(assets / "games" / "controlstest.json") << R"({ "scenes": ["Controls"] })";
    }
    // Runs the game headless on the script; returns the dump.
    nlohmann::json run(const std::filesystem::path& script, int frames, const std::string& extra = "") {
        const std::filesystem::path dump = dir / "dump.json";
        // A test runs the game more than once with the same dump path. Without the removal, a run
        // that wrote nothing would hand back the dump of the run before.
        std::filesystem::remove(dump);
        const std::string args = "--headless --size 1280x720 --assets \"" + (dir / "assets").string() +
                                 "\" --game controlstest --frames " + std::to_string(frames) + " --replay \"" + script.string() +
                                 "\" --dump \"" + dump.string() + "\" --prefs \"" + (dir / "prefs.sqlite").string() + "\" " + extra;
        const int code = testsupport::runGame(args, dir / "output.txt");
        EXPECT_EQ(code, 0) << testsupport::readFile(dir / "output.txt");
        // With exceptions turned off, text that is not JSON yields a discarded value instead of a
        // throw.
        return nlohmann::json::parse(testsupport::readFile(dump), nullptr, false);
    }
    // The result points into the dump passed in, so the dump must be a named value that outlives
    // it. Null means that no object of that name carries a joystick.
    static const nlohmann::json* joystickOn(const nlohmann::json& dump, const std::string& object) {
        for (const auto& o : dump["objects"])
            if (o["name"] == object)
                for (const auto& c : o["components"])
                    if (c["type"] == "JoystickCS") return &c["fields"];
        return nullptr;
    }
    static int clicksIn(const nlohmann::json& dump) {
        int n = 0;
        // In this scene nothing on the ball handles "Click", so each press leaves a line in the
        // log, and those lines are counted. The comparison adds 1 for a match and 0 otherwise.
        for (const auto& l : dump["log"]) n += l["text"].get<std::string>().find("\"Click\" has no receiver on \"ball(Clone)\"") != std::string::npos;
        return n;
    }
    std::filesystem::path dir;
};

TEST_P(ControlsExecutableTest, ReplayHoldsTheStickRightAndPressesTwice) {
    // Frame 40 lies inside the hold of frames 6 to 65, so the stick still reads fully right, and
    // just one of the two presses has happened.
    const nlohmann::json midway = run(kData / GetParam(), 40);
    const nlohmann::json* stick = joystickOn(midway, "Camera");
    ASSERT_NE(stick, nullptr) << midway.dump(1).substr(0, 2000);
    EXPECT_EQ((*stick)["position"], nlohmann::json::array({1.0, 0.0}));
    EXPECT_EQ(clicksIn(midway), 1);
    const nlohmann::json end = run(kData / GetParam(), kFrames);
    EXPECT_EQ((*joystickOn(end, "Camera"))["position"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_EQ((*joystickOn(end, "Camera"))["tapCount"], 0);
    EXPECT_EQ(clicksIn(end), 2);
}

// A recording keeps what the player did (touches and keys), never the
// touches the keys stand for, so replaying it plays the same game.
TEST_P(ControlsExecutableTest, RecordingOfAReplayReplaysTheSame) {
    const std::filesystem::path recording = dir / "recorded.replay";
    // The dump is parsed into memory before run returns, so the second run may overwrite the file
    // without touching this result.
    const nlohmann::json first = run(kData / GetParam(), kFrames, "--record \"" + recording.string() + "\"");
    const std::string text = testsupport::readFile(recording);
    // Keyboard touches are made afresh from the keys on each run. Were they recorded as well, the
    // replay would carry them twice, once as touches and once through the keys.
    EXPECT_EQ(text.find(" touch " + std::to_string(controls::kTurnFingerId)), std::string::npos) << text;
    EXPECT_EQ(text.find(" touch " + std::to_string(controls::kShotFingerId)), std::string::npos) << text;
    const nlohmann::json second = run(recording, kFrames);
    EXPECT_EQ(clicksIn(second), clicksIn(first));
    // Equal click counts alone could hide a difference, so the dumped state of the objects has to
    // match as well.
    EXPECT_EQ(second["objects"], first["objects"]);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ControlsExecutableTest, ::testing::ValuesIn(kScripts));

}  // namespace
