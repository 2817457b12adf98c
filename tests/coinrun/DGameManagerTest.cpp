// The coin run's manager: the countdown, the coin count, the run ending once,
// the "level" record that never decreases, and the remaining time's text.
#include <gtest/gtest.h>

#include "coinrun/CoinCount.h"
#include "coinrun/CoinRunFixture.h"
#include "engine/ui/UiText.h"
#include "engine/Lookups.h"
#include "screens/MenuCleared.h"
#include "screens/MenuGameOver.h"
#include "screens/MenuIngame.h"

namespace {

using coinruntest::CoinRunFixture;

// The end screens are components on the manager's own object, so which one is there tells how the
// run ended.
class DGameManagerTest : public CoinRunFixture {
protected:
    bool over(const DGameManager& m) const { return m.gameObject().getComponent<MenuGameOver>() != nullptr; }
    bool cleared(const DGameManager& m) const { return m.gameObject().getComponent<MenuCleared>() != nullptr; }
};

TEST_F(DGameManagerTest, SetUpCountsTheCoinsFindsTheCarAndShowsTheTimeLeftInPlay) {
    DGameManager& m = level(75.9f, 3);
    // Checked before a frame has run: the manager registers itself as soon as it is added, while
    // its counts and references wait for the first frame.
    EXPECT_EQ(DGameManager::instance.get(), &m);
    frames(1);
    EXPECT_EQ(m.maxCoins, 3);
    EXPECT_EQ(m.coins.size(), 3u);
    EXPECT_TRUE(m.car.get());
    EXPECT_TRUE(m.m_audio.get());
    EXPECT_TRUE(m.coinPickupSound);
    frames(1);
    // Two frames of 1/60 s leave about 75.87 s, which reads as 1 minute and 15 whole seconds.
    EXPECT_TRUE(drew("Time left 1:15"));
}

TEST_F(DGameManagerTest, TheCoinLabelFollowsTheCoinsPickedUp) {
    DGameManager& m = level(30, 3);
    engine::GameObject& o = e.objects.create("Coins");
    engine::UiText* label = o.addComponent<engine::UiText>();
    o.addComponent<CoinCount>();
    frames(2);
    EXPECT_EQ(label->text, "Coins 0/3");
    m.AddCoin();
    frames(1);
    EXPECT_EQ(label->text, "Coins 1/3");
}

TEST_F(DGameManagerTest, ARunWithNoTimeEndsInGameOverOnItsFirstFrame) {
    DGameManager& m = level(0, 2);
    frames(1);
    EXPECT_FALSE(m.playing);
    EXPECT_TRUE(over(m));
    EXPECT_EQ(m.time, 0);
}

TEST_F(DGameManagerTest, TheCountdownEndsTheRunAtZeroOnceAndThenStandsStill) {
    DGameManager& m = level(1, 2);
    // 59 frames use up 0.983 s of the 1 s. The end is then awaited over two frames, because float
    // steps of 1/60 need not add up to exactly 1 on the 60th.
    frames(59);
    EXPECT_TRUE(m.playing);
    frames(2);
    EXPECT_FALSE(m.playing);
    EXPECT_EQ(m.time, 0);
    // Both endings are called by hand after the run is over, and neither may take effect: there is
    // still one game-over screen, no cleared screen, and no record, which would otherwise have
    // become 1, the active index.
    m.GameOver();
    m.LevelCleared();
    frames(10);
    EXPECT_EQ(m.gameObject().getComponents<MenuGameOver>().size(), 1u);
    EXPECT_FALSE(cleared(m));
    EXPECT_EQ(e.prefs.getInt("level"), 0);
}

TEST_F(DGameManagerTest, EveryCoinCountsAndSoundsAndTheLastClearsTheLevel) {
    DGameManager& m = level(30, 2);
    frames(1);
    m.AddCoin();
    EXPECT_TRUE(m.playing);
    m.AddCoin();
    EXPECT_FALSE(m.playing);
    // No frame runs between the last coin and this check, so AddCoin() itself ends the run.
    EXPECT_TRUE(cleared(m));
    EXPECT_EQ(pickUpSounds(), 2);
    // A coin after the end still counts and sounds, and clears nothing twice.
    m.AddCoin();
    EXPECT_EQ(m.currentCoins, 3);
    EXPECT_EQ(pickUpSounds(), 3);
    EXPECT_EQ(m.gameObject().getComponents<MenuCleared>().size(), 1u);
}

TEST_F(DGameManagerTest, ALevelWithoutCoinsIsClearedByItsFirstCoin) {
    DGameManager& m = level(30, 0);
    frames(1);
    EXPECT_EQ(m.maxCoins, 0);
    // This makes 1 coin against a maximum of 0, so the end cannot depend on the two numbers being
    // equal.
    m.AddCoin();
    EXPECT_TRUE(cleared(m));
}

TEST_F(DGameManagerTest, TheEndStopsTheCarRemovesTheControlsAndSwitchesTheDisplayOff) {
    DGameManager& m = level(30, 1);
    frames(1);
    m.AddCoin();
    // The effects on the car, the controls and the display are checked after one more frame, not
    // straight after the call.
    frames(1);
    EXPECT_TRUE(carScript->disabled);
    EXPECT_EQ(engine::find("MobileControls"), nullptr);
    EXPECT_FALSE(m.gameObject().getComponent<MenuIngame>()->enabled());
}

TEST_F(DGameManagerTest, WithoutACarOrAnAudioSourceTheRunStillCountsAndEnds) {
    DGameManager& m = level(30, 1, false);
    // level() adds an audio source to each manager, so it is taken away here, ahead of the frame
    // in which the manager looks for its parts.
    engine::destroy(*m.gameObject().getComponent<engine::AudioSource>());
    frames(1);
    EXPECT_FALSE(m.car.get());
    m.AddCoin();
    EXPECT_TRUE(cleared(m));
    EXPECT_EQ(pickUpSounds(), 0);
}

// Picks up the level's last coin in its Update of a given frame, as a coin's
// trigger would: before or after the manager's Update, by creation order.
class LastCoinOnFrame : public engine::Behaviour {
    ENGINE_CLASS(LastCoinOnFrame)
public:
    int frame = 0;
    void Update() override {
        // The count is raised before the comparison, so a frame of 30 means the 30th Update and
        // the default 0 picks up nothing. A manager must exist by then, since the instance is used
        // without a check.
        if (++updates_ == frame) DGameManager::instance.get()->AddCoin();
    }
    static void describe(engine::ClassBuilder<LastCoinOnFrame>&) {}

private:
    int updates_ = 0;
};
ENGINE_REGISTER(LastCoinOnFrame)

// On the frame on which the countdown reaches 0 (the 30th, from 0.49 s) the
// last coin comes too: whichever runs first decides, the other does nothing.
TEST_F(DGameManagerTest, WhenTheLastCoinAndTheCountdownsEndShareAFrameTheFirstToRunDecides) {
    for (const bool coinFirst : {true, false}) {
        SCOPED_TRACE(coinFirst ? "the coin first" : "the countdown first");
        // Made before the manager, so its Update comes first; in the other round it is made after
        // the manager and runs second.
        if (coinFirst) e.objects.create("Coin Trigger").addComponent<LastCoinOnFrame>()->frame = 30;
        DGameManager& m = level(0.49f, 1);
        if (!coinFirst) e.objects.create("Coin Trigger").addComponent<LastCoinOnFrame>()->frame = 30;
        // 29 frames take 0.483 s and leave about 0.007 s, less than the 0.0167 s of the next
        // frame.
        frames(29);
        ASSERT_TRUE(m.playing);
        frames(1);
        EXPECT_FALSE(m.playing);
        EXPECT_EQ(cleared(m), coinFirst);
        EXPECT_EQ(over(m), !coinFirst);
        // Holds in both rounds: a coin picked up just after the time ran out still counts, though
        // it no longer clears the level.
        EXPECT_EQ(m.currentCoins, 1);
        // Removes this round's car, coin and manager, so that the next round's lookups by tag find
        // only their own.
        e.objects.clearScene();
    }
}

TEST_F(DGameManagerTest, TheLevelRecordKeepsTheHighestLevelCleared) {
    struct Case {
        int stored, clearedIndex, expected;
    };
    // In turn: a higher record stays (9 against 7), a lower one rises (3 to 7), the first clear
    // makes one (0 to 1), and an equal one is unchanged.
    for (const Case c : {Case{9, 7, 9}, Case{3, 7, 7}, Case{0, 1, 1}, Case{2, 2, 2}}) {
        e.prefs.setInt("level", c.stored);
        activeIndex = c.clearedIndex;
        DGameManager& m = level(30, 0);
        frames(1);
        // Called directly, since the level has no coins to pick up. The value stored comes from
        // activeIndex, which had to be set before level().
        m.LevelCleared();
        EXPECT_EQ(e.prefs.getInt("level"), c.expected) << c.stored << " then level " << c.clearedIndex;
    }
}

TEST_F(DGameManagerTest, FormatedTimeReadsWholeMinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // No frame is run here, as a manager with no time left would end its run on the first one.
    DGameManager& m = level(0, 0);
    // Seconds are cut, not rounded: 75.9 becomes 75, which is 1:15, and 59.99 stays at 0:59
    // instead of turning into 1:00.
    for (const Case c : {Case{75.9f, "1:15"}, Case{5, "0:05"}, Case{600, "10:00"}, Case{0, "0:00"}, Case{59.99f, "0:59"}}) {
        m.time = c.seconds;
        EXPECT_EQ(m.FormatedTime(), c.text) << c.seconds;
    }
}

}  // namespace
