// The ball has one size and one physics whatever its skin: the touches of the
// end-to-end script that clears Level 1 drive the ball along the same path,
// frame by frame, whether it is the plain ball of a level started directly or
// wears a skin chosen in the store, as a player who comes through the menus has.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Rendering.h"
#include "engine/Replay.h"
#include "engine/physics/Physics.h"
#include "hole/HoleFixture.h"
#include "screens/Selector.h"
#include "services/NeverSleepScript.h"
#include "services/Utility.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class OneBallWhateverTheSkinTest : public holetest::HoleFixture {
protected:
    OneBallWhateverTheSkinTest() { forgetClassWideRegistrations(); }
    ~OneBallWhateverTheSkinTest() override { forgetClassWideRegistrations(); }
    static void forgetClassWideRegistrations() {
        Utility::_instance = {};
        NeverSleepScript::instance = {};
        Selector::instance = {};
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(e.scenes.loadBuildList("default", error)) << error;
        ASSERT_TRUE(script.load(POCKETPUTT_TEST_DATA "/e2e/ClearLevel1.replay", error)) << error;
    }

    // The store as a player uses it: the main menu scene's catalogue, its
    // next skin shown and chosen.
    void chooseTheNextSkinInTheStore() {
        ASSERT_TRUE(e.loadSceneNow("MainMenu")) << e.lastLoadError();
        frames(1);
        Selector* store = Selector::instance.get();
        ASSERT_NE(store, nullptr);
        store->Switch(1);
        store->SetSelection();
        frames(1);
    }

    // Level 1 from its first frame, played by the script: where the ball is
    // after each frame. Physics steps 50 times a second of game time and
    // frames come 60 times: the level starts when the game clock stands on a
    // multiple of six frames, so that its steps fall on the same frames in
    // every run.
    std::vector<Vec3> playLevelOne(int frameCount) {
        for (int guard = 0; std::lround(e.time.time * 60) % 6 != 0 && guard < 6; ++guard) frames(1);
        std::vector<Vec3> path;
        if (std::lround(e.time.time * 60) % 6 != 0) {
            ADD_FAILURE() << "the game clock stands still";
            return path;
        }
        if (!e.loadSceneNow("Level 1")) {
            ADD_FAILURE() << e.lastLoadError();
            return path;
        }
        for (int frame = 1; frame <= frameCount; ++frame) {
            e.input.beginFrame();
            script.apply(frame, e.input);
            e.input.endFrame(float(e.app.screenHeight));
            e.runFrame(1.0f / 60.0f);
            const GameObject* ball = e.objects.find("ball(Clone)");
            path.push_back(ball ? ball->transform().position() : Vec3{NAN});
        }
        return path;
    }

    // The ball's radius in the world: its collider's, at the ball's scale.
    float worldRadius() {
        const GameObject* ball = e.objects.find("ball(Clone)");
        if (!ball) return 0;
        return ball->getComponent<engine::SphereCollider>()->radius * ball->transform().lossyScale().x;
    }

    engine::Replay script;
};

TEST_F(OneBallWhateverTheSkinTest, TheSameTouchesRunThePlainAndTheSkinnedBallAlongTheSamePath) {
    constexpr int kUntilCleared = 419;   // the script taps "Next Level" on frame 420
    const std::vector<Vec3> plain = playLevelOne(kUntilCleared);
    const float plainRadius = worldRadius();
    ASSERT_TRUE(GolfGameManager::gameClear) << "the script clears Level 1";
    EXPECT_EQ(e.objects.find("ball(Clone)")->getComponent<engine::MeshRenderer>()->material().name, "Ball") << "no skin yet";

    chooseTheNextSkinInTheStore();
    const GameObject* skin = Utility::instance()->selectedObject.get();
    ASSERT_NE(skin, nullptr);
    const std::vector<Vec3> skinned = playLevelOne(kUntilCleared);
    const GameObject* ball = e.objects.find("ball(Clone)");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getComponent<engine::MeshFilter>()->mesh, skin->getComponent<engine::MeshFilter>()->mesh) << "the skin is on";
    EXPECT_EQ(ball->getComponent<engine::MeshRenderer>()->material().name, skin->getComponent<engine::MeshRenderer>()->material().name);
    EXPECT_FLOAT_EQ(worldRadius(), plainRadius);
    EXPECT_TRUE(GolfGameManager::gameClear);

    // Frame by frame while the ball is on the course or in the air. Down in
    // the cup it rattles against the cup's ring of boxes, where the order in
    // which several contacts at once are met leaves the very spot it settles
    // on to rounding: there both runs only have to end in the cup.
    ASSERT_EQ(skinned.size(), plain.size());
    std::size_t frame = 0;
    for (; frame < plain.size() && plain[frame].y > 0; ++frame)
        ASSERT_LT(glm::length(skinned[frame] - plain[frame]), 0.001f)
            << "frame " << frame + 1 << ": plain at (" << plain[frame].x << ", " << plain[frame].y << ", " << plain[frame].z
            << "), skinned at (" << skinned[frame].x << ", " << skinned[frame].y << ", " << skinned[frame].z << ")";
    ASSERT_LT(frame, plain.size()) << "the ball never dropped into the cup";
    EXPECT_LE(skinned[frame].y, 0) << "both drop in on frame " << frame + 1;
}

}  // namespace
