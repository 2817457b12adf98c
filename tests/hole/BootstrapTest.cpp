// The level bootstrap and the small support behaviours.
#include <fstream>

#include "effects/selectanimation.h"
#include "effects/wrapmode.h"
#include "engine/Lookups.h"
#include "engine/Rendering.h"
#include "hole/HoleFixture.h"
#include "hole/startscript.h"
#include "scorecard/musicscript.h"
#include "scorecard/startgame.h"

namespace holetest {
namespace {

// Checks the scripts that set a level up: the start marker that clones course, ball and rig, the
// starter that creates lasting keeper and music objects, and two small animation helpers. Each
// test builds the objects in code, fills in the script's fields and runs frames, then looks at
// what appeared in the scene. Timing matters throughout, since some scripts act as soon as they
// are added to an active object and others are checked after a frame has run.
class BootstrapTest : public HoleFixture {
protected:
    // Returns the script before a frame has run, so a test can still change its templates; the
    // cloning shows after the first frame.
    startscript& marker(Vec3 at, float yaw) {
        GameObject& o = object("Start", at);
        o.transform().localRotation = engine::math::euler({0, yaw, 0});
        auto* s = o.addComponent<startscript>();
        s->environment = e.resources.load<engine::Template>("Level 1 Course");
        s->ball = e.resources.load<engine::Template>("ball");
        s->camControl = e.resources.load<engine::Template>("CamControl");
        return *s;
    }
    // A one-second clip that rises one unit, short enough for a test to run past its end.
    static engine::AnimationClip clip(const std::string& name) {
        engine::AnimationClip c;
        c.name = name;
        c.length = 1;
        c.keys = {{0, {0, 0, 0}, {}, {}}, {1, {0, 1, 0}, {}, {}}};
        return c;
    }
};

TEST_F(BootstrapTest, TheStartMarkerClonesCourseBallAndRigAtItsPlace) {
    manager(3);
    marker({3, 0, -2}, 90);
    frames(1);
    GameObject* course = engine::find("Level 1 Course(Clone)");
    GameObject* b = engine::find("ball(Clone)");
    GameObject* r = engine::find("CamControl(Clone)");
    ASSERT_TRUE(course && b && r);
    EXPECT_EQ(course->transform().position(), (Vec3{0, 0, 0})) << "the environment keeps its own placement";
    EXPECT_NEAR(glm::length(r->transform().position() - Vec3{3, 0, -2}), 0, 1e-4f);
    EXPECT_NEAR(r->transform().eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(b->transform().position().x, 3, 0.01f);
    EXPECT_NEAR(b->transform().position().z, -2, 0.01f);
    // Clone order: environment, ball, rig.
    const auto& all = e.objects.all();
    // Turns an object into its index in the engine's list, so that comparing two indices compares
    // the order in which the clones were made.
    auto at = [&](GameObject* o) { return std::find(all.begin(), all.end(), o) - all.begin(); };
    EXPECT_LT(at(course), at(b));
    EXPECT_LT(at(b), at(r));
}

TEST_F(BootstrapTest, AMissingTemplateIsLoggedAndSkipped) {
    manager(3);
    startscript& s = marker({0, 0.5f, 0}, 0);
    // Emptied before the first frame; the other two templates stay set, to show that one gap does
    // not stop the rest.
    s.environment.reset();
    frames(1);
    EXPECT_TRUE(logContains("no environment template"));
    EXPECT_TRUE(engine::find("ball(Clone)"));
    EXPECT_TRUE(engine::find("CamControl(Clone)"));
}

TEST_F(BootstrapTest, StartgameClonesTheKeeperAndMusicOnlyOnce) {
    // The game's own keeper templates come with the scorecard mode; small stand-ins here.
    const auto dir = testsupport::freshTempDir("templates");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "Keeper.json") << R"({ "name": "Keeper", "tag": "game", "components": [ { "type": "musicscript" } ] })";
    std::ofstream(dir / "templates" / "Tunes.json") << R"({ "name": "Tunes", "tag": "music", "components": [ { "type": "musicscript" } ] })";
    // Lists the temporary folder together with the game's assets, so the small templates above can
    // be loaded by name.
    e.resources.setRoots({dir, POCKETPUTT_ASSETS_DIR});
    // The second pass plays the part of loading another level. Clearing the scene removes ordinary
    // objects but leaves those that survive loads, so the second starter meets the first one's
    // keeper and music.
    for (int load = 0; load < 2; ++load) {
        e.objects.clearScene();
        GameObject& o = e.objects.create("Starter");
        // Inactive while the component is added, so that the script does not start before its two
        // templates are set.
        o.setActive(false);
        auto* s = o.addComponent<startgame>();
        s->game = e.resources.load<engine::Template>("Keeper");
        s->music = e.resources.load<engine::Template>("Tunes");
        o.setActive(true);
        frames(1);
    }
    EXPECT_EQ(engine::findAllWithTag("game").size(), 1u);
    EXPECT_EQ(engine::findAllWithTag("music").size(), 1u);
    EXPECT_TRUE(engine::findWithTag("music")->survivesLoads());
}

TEST_F(BootstrapTest, AnimationsStartAndLoop) {
    GameObject& idle = object("Idle");
    auto* a = idle.addComponent<engine::Animation>();
    a->clips = {clip("idle"), clip("spin")};
    a->clip = "spin";
    idle.addComponent<selectanimation>();
    GameObject& looped = object("Looped");
    auto* b = looped.addComponent<engine::Animation>();
    b->clips = {clip("bob")};
    b->clip = "bob";
    b->wrapMode = "once";
    looped.addComponent<wrapmode>();
    // Checked before any frame is run: adding wrapmode was enough to turn "once" into "loop".
    EXPECT_EQ(b->playingClip(), "bob") << "from its creation";
    EXPECT_EQ(b->wrapMode, "loop");
    frames(1);
    EXPECT_EQ(a->playingClip(), "idle");
    // At 60 frames a second this is 2.5 seconds, past the end of the one-second clip twice, so a
    // clip played once would have stopped.
    frames(150);
    EXPECT_TRUE(b->isPlaying()) << "still looping after its length";
}

TEST_F(BootstrapTest, WithoutAnAnimationPlayerNothingHappens) {
    GameObject& o = object("Plain");
    o.addComponent<selectanimation>();
    o.addComponent<wrapmode>();
    frames(2);
    // A missing player must be passed over silently, without an error in the log.
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace holetest
