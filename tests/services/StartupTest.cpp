// The start-up hand-over and the screen-awake keeper.
#include <gtest/gtest.h>

#include "services/KeeperFixture.h"

using namespace engine;

namespace {

class StartupTest : public testsupport::KeeperFixture {};

TEST_F(StartupTest, TheStartUpSceneLeadsStraightToTheMainMenuAndKeepsTheScreenAwake) {
    // Index 0 is Startup in the fixture's build list and index 1 is MainMenu, so the hand-over has
    // a single frame in which to change scene.
    ASSERT_TRUE(e.loadSceneNow(0)) << e.lastLoadError();
    frames(1);
    EXPECT_EQ(e.scenes.activeName(), "MainMenu");
    EXPECT_EQ(e.scenes.activeIndex(), 1);
    EXPECT_EQ(e.app.sleepTimeout, App::kNeverSleep);
    EXPECT_EQ(countNamed("Never Sleep"), 1) << "it survives the load";
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(StartupTest, ASecondScreenAwakeKeeperTakesItsOwnObjectAway) {
    ASSERT_TRUE(e.loadSceneNow(0));
    frames(1);
    const NeverSleepScript* first = NeverSleepScript::instance.get();
    ASSERT_NE(first, nullptr);
    load("Screens Second Never Sleep");
    frames(1);
    EXPECT_EQ(countNamed("Another Never Sleep"), 0);
    // Marker tells a keeper that removed itself from a scene that never loaded: in both cases the
    // count above would be 0, but only a loaded scene brings Marker along.
    EXPECT_EQ(countNamed("Marker"), 1);
    EXPECT_EQ(NeverSleepScript::instance.get(), first);
    EXPECT_EQ(countNamed("Never Sleep"), 1);
}

}  // namespace
