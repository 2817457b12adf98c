// The persistent keeper: finding or making it, its delayed level loads behind
// the loading screen, the back key, the chosen skin copy and its log lines.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Audio.h"
#include "engine/Lookups.h"
#include "engine/Rendering.h"
#include "services/KeeperFixture.h"

using namespace engine;

namespace {

class UtilityTest : public testsupport::KeeperFixture {};

// ---- finding or making the keeper -------------------------------------------------
TEST_F(UtilityTest, TheFirstUseMakesOneMusicPlayerThatSurvivesLoads) {
    load("Screens Hole 1");
    Utility& k = keeper();
    EXPECT_EQ(k.gameObject().name, "Music(Clone)");
    EXPECT_TRUE(k.gameObject().survivesLoads());
    EXPECT_EQ(k.loadingTexture ? k.loadingTexture->name : "", "Loading");
    EXPECT_EQ(Utility::instance(), &k) << "later uses find the same keeper";
    for (const char* scene : {"Screens Hole 2", "MainMenu", "Screens Hole 3"}) load(scene);
    EXPECT_EQ(countNamed("Music(Clone)"), 1);
    EXPECT_EQ(Utility::instance(), &k);
}

TEST_F(UtilityTest, TheMusicPlayerPlaysItsClipOnceLoopingAsMusic) {
    load("Screens Hole 1");
    keeper();
    frames(2);
    load("Screens Hole 2");
    frames(2);
    // The player lives through the second load, so a single started sound shows that the music
    // runs on instead of beginning again in the new scene.
    ASSERT_EQ(e.audio.started().size(), 1u);
    const SoundStarted s = e.audio.started().front();
    EXPECT_EQ(s.clip, "Music");
    EXPECT_EQ(s.object, "Music(Clone)");
    EXPECT_FALSE(s.oneShot);
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.volume, 0.4f);
    const auto* source = e.objects.find("Music(Clone)")->getComponent<AudioSource>();
    EXPECT_TRUE(source->isMusic);
}

TEST_F(UtilityTest, AKeeperAlreadyInTheSceneIsRegisteredAndKeptInsteadOfMakingOne) {
    load("Screens Keeper In Scene");
    Utility::_instance = {};  // as if it had never registered itself
    // With the handle emptied, the lookup has to search the live objects. The name and the zero
    // count of Music(Clone) tell a keeper that was found from one that was made.
    Utility& k = keeper();
    EXPECT_EQ(k.gameObject().name, "Scene Keeper");
    EXPECT_TRUE(k.gameObject().survivesLoads());
    EXPECT_EQ(countNamed("Music(Clone)"), 0);
}

TEST_F(UtilityTest, ADestroyedKeeperCountsAsAbsent) {
    load("Screens Hole 1");
    Utility& first = keeper();
    destroy(first.gameObject());
    // This frame lets the destruction finish before the next lookup. Old and new keeper share a
    // name, so one that lingered would raise the count below to 2.
    frames(1);
    Utility& second = keeper();
    EXPECT_EQ(second.gameObject().name, "Music(Clone)");
    EXPECT_EQ(countNamed("Music(Clone)"), 1);
}

TEST_F(UtilityTest, TheKeeperGreetsBeforeItsFirstFrameAndNotesEveryLoad) {
    load("Screens Hole 1");
    keeper();
    EXPECT_FALSE(logContains("Music(Clone): HI bro"));
    frames(1);
    EXPECT_TRUE(logContains("Music(Clone): HI bro"));
    // Screens Hole 1 was loaded before there was a keeper to note it, so the count starts at 0 and
    // the next load alone brings it to 1.
    EXPECT_EQ(loadedLines(), 0);
    e.scenes.load("Screens Hole 2");  // a load the keeper didn't ask for
    frames(1);
    EXPECT_EQ(loadedLines(), 1);
}

// ---- delayed loads -----------------------------------------------------------------
struct LoadCase {
    const char* what;
    std::function<void(Utility&)> request;
    float gameSpeed;
    // The wait in seconds times 60, divided by the game speed: 0.3 s takes 18 frames at full speed
    // and 36 at half speed, 1.0 s takes 60.
    int framesToLoad;           // 1/60 s frames
    const char* expectedScene;
};

TEST_F(UtilityTest, ALoadShowsTheLoadingScreenAtOnceAndChangesLevelAfterItsWaitOfGameTime) {
    // LoadLevel takes a build index. Startup and MainMenu hold 0 and 1 in the fixture's list, so
    // hole n sits at n + 1 and index 4 is Screens Hole 3.
    const LoadCase cases[] = {
        {"LoadLevel: 0.3 s", [](Utility& u) { u.LoadLevel(4); }, 1.0f, 18, "Screens Hole 3"},
        {"LoadLevelString: 0.3 s", [](Utility& u) { u.LoadLevelString("Screens Hole 2"); }, 1.0f, 18, "Screens Hole 2"},
        {"LoadLevelInSelection: 1.0 s", [](Utility& u) { u.LoadLevelInSelection("Screens Hole 4"); }, 1.0f, 60, "Screens Hole 4"},
        {"game time at half speed", [](Utility& u) { u.LoadLevel(4); }, 0.5f, 36, "Screens Hole 3"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        load("Screens Hole 1");
        frames(1);
        e.time.timeScale = c.gameSpeed;
        Utility& k = keeper();
        c.request(k);
        EXPECT_TRUE(k.loading);
        frames(1);
        EXPECT_TRUE(loadingScreenShown()) << "on the next pass";
        EXPECT_FALSE(e.gui.enabled()) << "the screens under it don't react";
        // One frame has already run to look at the loading screen and one is kept for the change
        // itself, so 18 splits into 1 + 16 + 1.
        frames(c.framesToLoad - 2);
        EXPECT_EQ(e.scenes.activeName(), "Screens Hole 1") << "one frame before the wait is over";
        frames(1);
        EXPECT_EQ(e.scenes.activeName(), c.expectedScene);
        EXPECT_FALSE(k.loading);
        // The loading screen is read from the draw commands of the last GUI pass, so a further
        // frame is run to get a pass made after the load.
        frames(1);
        EXPECT_FALSE(loadingScreenShown());
        EXPECT_TRUE(e.gui.enabled());
        e.time.timeScale = 1;
    }
}

TEST_F(UtilityTest, ARequestForASceneTheBuildLacksIsRefusedWithoutALoadingScreen) {
    load("Screens Hole 1");
    frames(1);
    Utility& k = keeper();
    k.LoadLevelInSelection("Level 9");
    k.LoadLevel(99);
    EXPECT_FALSE(k.loading);
    // 70 frames outlast the longest wait of 60, so a request that had been queued in spite of the
    // refusal would have landed by now.
    frames(70);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 1");
    EXPECT_FALSE(loadingScreenShown());
    EXPECT_TRUE(e.gui.enabled()) << "the screens still react";
    EXPECT_TRUE(logContains("no scene named \"Level 9\" in the build"));
}

// A load asked for earlier never lands after a later one, whichever wait is longer.
TEST_F(UtilityTest, OfTwoRequestsInQuickSuccessionOnlyTheLaterLoads) {
    load("Screens Hole 1");
    frames(1);
    Utility& k = keeper();
    k.LoadLevelString("Screens Hole 2");
    frames(6);
    k.LoadLevelInSelection("Screens Hole 3");
    // 6 + 12 frames make 18, the moment the first request's 0.3 s would have run out. The second
    // has used 12 of its 60 frames, which leaves the 48 run below.
    frames(12);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 1") << "the first was called off by the second";
    EXPECT_TRUE(k.loading);
    frames(48);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 3") << "1.0 s after its own request";
    EXPECT_FALSE(k.loading);

    k.LoadLevelInSelection("Screens Hole 1");
    frames(6);
    k.LoadLevelString("Screens Hole 2");
    // The order is now turned round: the short wait starts 6 frames after the long one and ends at
    // frame 24, well before the long one's frame 60.
    frames(18);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 2");
    // This brings the total to 84 frames since the longer request, past the 60 at which it would
    // have replaced the scene.
    frames(60);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 2") << "the longer, earlier wait never lands";
}

// The controls help stops the game; a wait then counts real time so that it
// can't hold the loading screen (and the switched-off GUI) up for good.
TEST_F(UtilityTest, AWaitWhileTheGameIsStoppedCountsRealTime) {
    load("Screens Hole 1");
    frames(1);
    // At speed 0 game time stands still, so a wait counted in it would never end. In real time the
    // 0.3 s is over on the 18th frame, hence 17 frames and then one.
    e.time.timeScale = 0;
    keeper().LoadLevel(3);
    frames(17);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 1");
    frames(1);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 2");
}

TEST_F(UtilityTest, AGameStoppedPartWayThroughAWaitDoesNotFreezeIt) {
    load("Screens Hole 1");
    frames(1);
    keeper().LoadLevel(3);
    frames(6);
    e.time.timeScale = 0;
    // The stopped stretch is noticed one frame late, so the load may take one frame more.
    const int n = framesUntilSceneChange(20);
    // 6 of the 18 frames ran before the stop, which leaves 12, or 13 with the late notice. The
    // helper returns -1 if no change comes within 20 frames, so this check also fails for a frozen
    // wait.
    EXPECT_GE(n, 12);
    EXPECT_LE(n, 13);
    EXPECT_EQ(e.scenes.activeName(), "Screens Hole 2");
}

// ---- back key ------------------------------------------------------------------------
void pressEscape(Engine& e) {
    // The key has to be set between beginFrame and endFrame, which the frames() helper leaves no
    // room for. The second frame releases it, so that a later call is a new press and not a key
    // still held.
    e.input.beginFrame();
    e.input.setKey(Key::Escape, true);
    e.input.endFrame(float(e.app.screenHeight));
    e.runFrame(1.0f / 60);
    e.input.beginFrame();
    e.input.setKey(Key::Escape, false);
    e.input.endFrame(float(e.app.screenHeight));
    e.runFrame(1.0f / 60);
}

TEST_F(UtilityTest, EscapeInTheMainMenuQuits) {
    load("MainMenu");
    keeper();
    frames(1);
    pressEscape(e);
    EXPECT_TRUE(e.app.quitRequested);
    EXPECT_EQ(e.scenes.activeName(), "MainMenu");
}

TEST_F(UtilityTest, EscapeElsewhereLoadsTheMainMenuAtOnceWithoutTheLoadingScreen) {
    load("Screens Hole 2");
    Utility& k = keeper();
    frames(1);
    // The press is written out here because pressEscape runs a second frame for the release, which
    // would hide a scene change that came one frame late.
    e.input.beginFrame();
    e.input.setKey(Key::Escape, true);
    e.input.endFrame(float(e.app.screenHeight));
    e.runFrame(1.0f / 60);
    EXPECT_EQ(e.scenes.activeName(), "MainMenu") << "at the end of the same frame";
    EXPECT_FALSE(loadingScreenShown());
    EXPECT_FALSE(k.loading);
    EXPECT_FALSE(e.app.quitRequested);
}

// A reload tapped just before the back key must not bring the level back.
TEST_F(UtilityTest, EscapeCallsOffALoadStillWaiting) {
    load("Screens Hole 2");
    Utility& k = keeper();
    frames(1);
    // Index 3 is Screens Hole 2, the scene already active, so this is a reload of the current
    // level.
    k.LoadLevel(3);
    pressEscape(e);
    EXPECT_EQ(e.scenes.activeName(), "MainMenu");
    // 90 frames cover both the 18 of this request and the 60 of a selection load, so a wait that
    // was still running would show.
    frames(90);
    EXPECT_EQ(e.scenes.activeName(), "MainMenu") << "the earlier request never lands";
    EXPECT_FALSE(k.loading);

    // In the main menu scene calling the load off is the whole step back.
    k.LoadLevelInSelection("Screens Hole 1");
    frames(3);
    // With nothing waiting, Escape in this scene quits. Here it comes 3 frames into a 60-frame
    // wait, so the press is used up by calling the load off.
    pressEscape(e);
    EXPECT_FALSE(e.app.quitRequested);
    EXPECT_FALSE(k.loading);
    EXPECT_FALSE(loadingScreenShown());
    frames(90);
    EXPECT_EQ(e.scenes.activeName(), "MainMenu");
}

// ---- chosen skin -----------------------------------------------------------------------
TEST_F(UtilityTest, TheChosenSkinIsKeptAsAHiddenCopyAndANewChoiceReplacesIt) {
    load("Screens Skin Entries");
    Utility& k = keeper();
    k.SetSelection(*e.objects.find("Red Ball"));
    GameObject* copy = k.selectedObject.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Red Ball(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_NE(copy->getComponent<MeshFilter>(), nullptr);
    // These loads take away the scene that Red Ball came from, so the selection can last only if
    // it is a separate object that survives loads. The pointer check below also rules out a copy
    // made anew.
    for (const char* scene : {"Screens Hole 1", "MainMenu", "Screens Hole 2"}) load(scene);
    ASSERT_EQ(k.selectedObject.get(), copy) << "still there after loads";

    load("Screens Skin Entries");
    k.SetSelection(*e.objects.find("Blue Ball"));
    // The frame gives the replaced copy time to go before it is counted. The new copy is checked
    // for being inactive as well, since hiding must happen on every choice.
    frames(1);
    EXPECT_EQ(countNamed("Red Ball(Clone)"), 0) << "the old copy is gone";
    ASSERT_NE(k.selectedObject.get(), nullptr);
    EXPECT_EQ(k.selectedObject->name, "Blue Ball(Clone)");
    EXPECT_FALSE(k.selectedObject->activeSelf());
}

}  // namespace
