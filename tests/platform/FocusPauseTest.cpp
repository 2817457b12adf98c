// Away from the window the game holds: game time stands still (a charge keeps
// its power, the game's own speed is left alone), the sound pauses, and all
// goes on where it was when the window is back. Scripted runs never hold.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ImageElement.h"
#include "engine/Lookups.h"
#include "hole/ballControl.h"
#include "platform/sdl/FocusPause.h"
#include "screens/GameScreensFixture.h"

namespace {

class PauseRecordingDevice : public engine::SilentAudioDevice {
public:
    explicit PauseRecordingDevice(std::vector<bool>& log) : log_(log) {}
    void setPaused(bool paused) override { log_.push_back(paused); }

private:
    std::vector<bool>& log_;
};

class FocusPauseTest : public screenstest::GameScreensFixture {
protected:
    void SetUp() override {
        e.audio.setDevice(std::make_unique<PauseRecordingDevice>(pauses));
        screen(1280, 720);
        openLevelInPlay("Level 1");
    }
    // The first press of the shot button: the power bar starts to swing.
    void startCharge() {
        engine::GameObject* shoot = engine::find("Shoot");
        ASSERT_TRUE(shoot);
        tap(shoot->getComponent<engine::ImageElement>()->guiRect());
        frames(10);
        ASSERT_EQ(ball().clicks, 1) << "charging";
        ASSERT_GT(ballControl::hitPower, 0);
    }
    ballControl& ball() { return *engine::find("ball(Clone)")->getComponent<ballControl>(); }
    std::vector<bool> pauses;
};

TEST_F(FocusPauseTest, AwayTheGameHoldsWithItsChargeAndGoesOnWhenBack) {
    startCharge();
    platform::FocusPause pause(true);
    pause.setFocused(e, false);
    const float power = ballControl::hitPower;
    const double clock = e.time.time;
    frames(30);
    EXPECT_TRUE(pause.holding());
    EXPECT_EQ(e.time.deltaTime, 0.0f);
    EXPECT_EQ(e.time.time, clock) << "game time stands still";
    EXPECT_EQ(e.time.timeScale, 1.0f) << "the game's own speed is kept for later";
    EXPECT_EQ(ballControl::hitPower, power) << "the charge keeps its power";
    EXPECT_EQ(ball().clicks, 1) << "and is still held";
    EXPECT_EQ(pauses, std::vector<bool>{true}) << "the sound pauses once";

    pause.setFocused(e, true);
    frames(5);
    EXPECT_FALSE(pause.holding());
    EXPECT_GT(e.time.time, clock);
    EXPECT_NE(ballControl::hitPower, power) << "the power bar swings on";
    EXPECT_EQ(ball().clicks, 1) << "the same charge, not a strike";
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(FocusPauseTest, HoldsWhileUnfocusedOrMinimisedAndNeverInAScriptedRun) {
    struct Step {
        bool focused, minimised, holds;
    };
    // The window comes back only once it is both focused and shown.
    const Step steps[] = {{true, false, false}, {false, false, true}, {false, true, true},
                          {true, true, true},   {true, false, false}, {true, true, true}, {true, false, false}};
    platform::FocusPause pause(true), scripted(false);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("focused ") + (s.focused ? "yes" : "no") + ", minimised " + (s.minimised ? "yes" : "no"));
        pause.setFocused(e, s.focused);
        pause.setMinimised(e, s.minimised);
        EXPECT_EQ(pause.holding(), s.holds);
        EXPECT_EQ(e.time.held, s.holds);
    }
    scripted.setFocused(e, false);
    scripted.setMinimised(e, true);
    EXPECT_FALSE(scripted.holding());
    EXPECT_FALSE(e.time.held);
}

}  // namespace
