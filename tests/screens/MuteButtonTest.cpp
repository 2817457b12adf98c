// The sound toggle on the music player: its square in the top-right corner,
// the two states it moves between, its hiding while a level loads, and the
// tint it leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Audio.h"
#include "screens/MenuMainSceneFixture.h"
#include "screens/MuteButton.h"

using namespace engine;
using namespace menutest;

namespace {

// Reads and taps the sound toggle on an 800 x 480 screen. The toggle is two commands on one
// square, a picture showing the state and an invisible button taking the press, so the helpers
// find both by place. Its effect is read from the volume of the AudioSource on the same
// "Music(Clone)" object, and the keeper's loading flag decides whether it is drawn at all.
class MuteButtonTest : public MenuMainSceneFixture {
protected:
    MuteButtonTest() { screen(800, 480); }
    // A square with the height of a button, 57.6, ten pixels from the edges: 800 - 10 - 57.6 =
    // 732.4.
    static constexpr Rect kToggle{732.4f, 10, 57.6f, 57.6f};
    // The computed sides can differ from these constants by float rounding, hence the tolerance.
    // The top is exactly 10 and is compared directly.
    static bool atToggle(const Rect& r) {
        return std::abs(r.x - kToggle.x) < 1e-3f && r.y == kToggle.y && std::abs(r.width - kToggle.width) < 1e-3f &&
               std::abs(r.height - kToggle.height) < 1e-3f;
    }
    AudioSource& music() { return *e.objects.find("Music(Clone)")->getComponent<AudioSource>(); }
    // The picture of the toggle, or "" when it isn't drawn.
    std::string face() const {
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Texture && atToggle(c.rect) && c.picture) return c.picture->name;
        return "";
    }
    bool invisibleButtonOverFace() const {
        // The button is unseen because its tint has alpha 0, while it still takes presses.
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Button && atToggle(c.rect)) return c.text.empty() && c.tint == Color{1, 1, 1, 0};
        return false;
    }
};

TEST_F(MuteButtonTest, SitsOnTheMusicPlayerInTheTopRightCornerAndKeepsTheScreenOn) {
    openMenuScene();
    ASSERT_NE(e.objects.find("Music(Clone)")->getComponent<MuteButton>(), nullptr);
    EXPECT_EQ(face(), "Sound");
    EXPECT_TRUE(invisibleButtonOverFace());
    EXPECT_EQ(e.app.sleepTimeout, App::kNeverSleep);
}

TEST_F(MuteButtonTest, EachPressMovesBetweenSilenceAndTheMusicVolume) {
    openMenuScene();
    struct Step { float volume; const char* face; };
    // The steps build on each other from the starting volume 0.4. The third press shows that the
    // toggle still works after a full round.
    const Step presses[] = {{0.0f, "NoSound"}, {0.4f, "Sound"}, {0.0f, "NoSound"}};
    for (const Step& s : presses) {
        tapAndSettle(kToggle);
        EXPECT_FLOAT_EQ(music().volume, s.volume);
        EXPECT_EQ(face(), s.face);
    }
}

TEST_F(MuteButtonTest, HidesWhileALevelLoadsAndComesBackAfterwards) {
    openMenuScene();
    keeper().loading = true;
    frames(1);
    EXPECT_EQ(face(), "");
    EXPECT_FALSE(invisibleButtonOverFace());
    // Pressing the bare spot shows that the button is gone too, not just its picture.
    tap(kToggle);
    EXPECT_FLOAT_EQ(music().volume, 0.4f) << "a hidden toggle can't be pressed";

    keeper().loading = false;
    frames(1);
    EXPECT_EQ(face(), "Sound");
}

TEST_F(MuteButtonTest, LeavesTheTintOpaqueWhiteForWhateverIsDrawnNext) {
    openMenuScene();
    EXPECT_EQ(e.gui.color(), Color::white());
    bool afterToggle = false;
    for (const auto& c : e.lastGui()) {
        if (afterToggle) {
            EXPECT_EQ(c.tint, Color::white()) << c.text;
        }
        // Set after the check, so the toggle's own transparent button is exempt and the commands
        // after it are held to white.
        afterToggle |= c.kind == GuiDrawKind::Button && atToggle(c.rect);
    }
    // Without this, a pass that never drew the toggle would skip the tint checks and still
    // succeed.
    EXPECT_TRUE(afterToggle);
}

}  // namespace
