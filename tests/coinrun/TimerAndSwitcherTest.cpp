// The count-up clock label and the panel switcher of an object-built menu.
#include <gtest/gtest.h>

#include "coinrun/PanelSwitch.h"
#include "coinrun/SceneHandler.h"
#include "coinrun/TimerScript.h"
#include "engine/Object.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"

namespace {

class TimerScriptTest : public testsupport::EngineFixture {
protected:
    // The text component is there in either case; without a label the clock merely has no
    // reference to it, so shown() can still prove that nothing was written.
    TimerScript& clock(bool withLabel = true) {
        engine::GameObject& o = e.objects.create("Clock");
        engine::UiText* label = o.addComponent<engine::UiText>();
        TimerScript* t = o.addComponent<TimerScript>();
        if (withLabel) t->timeTotal = engine::refTo(label);
        t->startTimerNow = true;
        return *t;
    }
    std::string shown(const TimerScript& t) const { return t.gameObject().getComponent<engine::UiText>()->text; }
    // Whole frames of 0.1 s each, so that times like 59.9 s land exactly.
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame count: a wait of 59.4 s must give 594 frames,
        // even if the product comes out slightly below 594.
        for (int i = 0, n = int(s * 10 + 0.5); i < n; ++i) frames(1, 0.1f);
    }
};

TEST_F(TimerScriptTest, ShowsElapsedMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        double after;
        const char* text;
        int minutes, secs;
    };
    TimerScript& t = clock();
    frames(1, 0);   // start-up, on the clock as it stands
    double elapsed = 0;
    // The times are totals since start-up. The last case shows that minutes do not roll over into
    // hours: 6000 s reads 100:00.
    for (const Case c : {Case{0.5, "00:00", 0, 0}, Case{59.9, "00:59", 0, 59}, Case{65, "01:05", 1, 5}, Case{600, "10:00", 10, 0},
                         Case{6000, "100:00", 100, 0}}) {
        // Plays just the difference to the case before, for example 65 - 59.9 = 5.1 s, or 51
        // frames.
        seconds(c.after - elapsed);
        elapsed = c.after;
        EXPECT_EQ(shown(t), c.text) << c.after;
        // The text is also kept in a static member, which can be read without a clock object.
        EXPECT_EQ(TimerScript::totalTime, c.text);
        EXPECT_EQ(t.finalMin, c.minutes);
        EXPECT_EQ(t.finalSec, c.secs);
    }
}

TEST_F(TimerScriptTest, CountsFromStartUpEvenWhenLetRunLaterAndKeepsItsTextWhenStopped) {
    TimerScript& t = clock();
    t.startTimerNow = false;
    frames(1, 0);
    seconds(10);
    EXPECT_EQ(shown(t), "");
    t.startTimerNow = true;
    seconds(0.1);
    // 10.1 s have passed since start-up but only 0.1 s since the clock was let run, so counting
    // from the switch would show 00:00.
    EXPECT_EQ(shown(t), "00:10");
    t.stopTime = true;
    seconds(5);
    // Still the text from before the stop; a running clock would show 00:15 by now.
    EXPECT_EQ(shown(t), "00:10");
}

TEST_F(TimerScriptTest, WithoutALabelTheTimeIsStillKept) {
    TimerScript& t = clock(false);
    frames(1, 0);
    seconds(3);
    EXPECT_EQ(TimerScript::totalTime, "00:03");
    EXPECT_EQ(shown(t), "");
}

class SceneHandlerTest : public testsupport::EngineFixture {
protected:
    // Starts as the menu does, with home showing and the other two panels hidden, which showing()
    // gives as "100".
    SceneHandlerTest() {
        handler = e.objects.create("Menu").addComponent<SceneHandler>();
        handler->home = e.objects.create("Home").ref();
        handler->levelSelection = e.objects.create("Level Selection").ref();
        handler->loading = e.objects.create("Loading").ref();
        handler->levelSelection.get()->setActive(false);
        handler->loading.get()->setActive(false);
        frames(1);
    }
    // Which of home, level selection and loading show.
    std::string showing() const {
        std::string s;
        // One digit for each panel in this order, so "101" is home with the loading panel up. It
        // reads the panel's own active flag, not that of its parents.
        for (engine::ObjectRef p : {handler->home, handler->levelSelection, handler->loading}) s += p.get()->activeSelf() ? "1" : "0";
        return s;
    }
    SceneHandler* handler = nullptr;
};

TEST_F(SceneHandlerTest, PlayShowsLoadingAtOnceAndTheLevelSelectionHalfASecondLater) {
    handler->PlayClicked();
    EXPECT_EQ(showing(), "101");
    // 29 frames are 0.483 s, just short of the half second; the two after it pass 0.5 s with a
    // frame to spare for rounding.
    frames(29);
    EXPECT_EQ(showing(), "101");
    frames(2);
    EXPECT_EQ(showing(), "010");
    handler->BackClicked();
    EXPECT_EQ(showing(), "011");
    frames(31);
    EXPECT_EQ(showing(), "100");
}

TEST_F(SceneHandlerTest, PressesCompleteInTheirOrderSoTheLastDecides) {
    handler->PlayClicked();
    frames(12);   // 0.2 s
    handler->BackClicked();
    // Play's switch is due at 0.5 s and Back's at 0.7 s. The 60 frames run to 1.2 s, past both, so
    // Back's result is the one left standing.
    frames(60);
    EXPECT_EQ(showing(), "100");
}

TEST_F(SceneHandlerTest, AtGameSpeedZeroTheLoadingPanelStaysUp) {
    handler->PlayClicked();
    e.time.timeScale = 0;
    // 300 frames are 5 s of real time, yet the delay counts game time, which stands still at speed
    // 0. Once the speed is 1 again the usual half second completes the switch.
    frames(300);
    EXPECT_EQ(showing(), "101");
    e.time.timeScale = 1;
    frames(31);
    EXPECT_EQ(showing(), "010");
}

TEST_F(SceneHandlerTest, ASwitchDiesWithItsBehavioursObject) {
    handler->PlayClicked();
    // Only the handler's object is switched off, and the panels are objects of their own. The
    // pending switch ends with it, so they stay as the press left them even after 1 s.
    handler->gameObject().setActive(false);
    frames(60);
    EXPECT_EQ(showing(), "101");
}

// The quit confirmation takes the home panel's place, so none of its buttons answers under it.
TEST_F(SceneHandlerTest, AConfirmationPanelHidesThePanelItCoversUntilItCloses) {
    PanelSwitch* confirm = e.objects.create("Quit").addComponent<PanelSwitch>();
    // The loading panel plays the quit panel's part, so that showing() can report it. No frames
    // are run, because Show() and Hide() act at once.
    confirm->panel = handler->loading;
    confirm->covers = handler->home;
    confirm->Show();
    EXPECT_EQ(showing(), "001");
    confirm->Hide();
    EXPECT_EQ(showing(), "100");
}

TEST_F(SceneHandlerTest, YesQuits) {
    handler->YesClicked();
    // Quitting is only a request flag, so the test can read it and carry on.
    EXPECT_TRUE(e.app.quitRequested);
}

}  // namespace
