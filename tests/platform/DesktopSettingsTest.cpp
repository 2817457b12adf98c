// The desktop's own settings kept between runs: the window (size, place, full
// screen) with --size and --fullscreen over it, and the sound (volume, music
// switch). Each lives under keys of its own, apart from the game's, and a
// kept value out of range is logged and replaced.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/sdl/SoundSettings.h"
#include "platform/sdl/WindowState.h"
#include "support/EngineFixture.h"

namespace {

using platform::PlatformOptions;
using platform::WindowState;

// Every test works through the one preference store e.prefs: what a keep function or setInt writes
// there is what the next startWindowState or keptSoundSettings call reads back.
class DesktopSettingsTest : public testsupport::EngineFixture {
protected:
    // The size is filled in even when sizeGiven is false; the flag alone tells whether 800x600 is
    // the command line's request or only the default to fall back on.
    static PlatformOptions options(bool sizeGiven, bool fullscreen) {
        PlatformOptions o;
        o.width = 800;
        o.height = 600;
        o.sizeGiven = sizeGiven;
        o.fullscreen = fullscreen;
        return o;
    }
    // rfind with start position 0 can match only at the very beginning, so it gives 0 for a key
    // with the prefix and npos for any other. An empty store passes too, so call this after
    // something has been kept.
    void expectOnlyDesktopKeys() {
        for (const auto& [key, value] : e.prefs.all()) EXPECT_EQ(key.rfind("desktop.", 0), 0u) << key;
    }
};

TEST_F(DesktopSettingsTest, TheWindowOpensAsItWasLeftUnlessTheCommandLineSaysOtherwise) {
    // Each value differs from what options() supplies, so a result shows whether it came from the
    // store or from the command line.
    WindowState left;
    left.x = 40;
    left.y = 30;
    left.width = 1600;
    left.height = 900;
    left.fullscreen = true;
    platform::keepWindowState(e.prefs, left);
    expectOnlyDesktopKeys();

    struct Case {
        const char* what;
        bool sizeGiven, fullscreenFlag;
        int width, height;
        bool fullscreen;
    };
    // --size also drops the kept full screen, unless --fullscreen comes with it; --fullscreen
    // alone leaves the kept 1600x900 in place.
    const Case cases[] = {
        {"as left", false, false, 1600, 900, true},
        {"--size: a window of that size", true, false, 800, 600, false},
        {"--size --fullscreen", true, true, 800, 600, true},
        {"--fullscreen", false, true, 1600, 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowState s = platform::startWindowState(e.prefs, options(c.sizeGiven, c.fullscreenFlag));
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.fullscreen, c.fullscreen);
        // The kept place holds in all four cases, even where --size replaces the kept size.
        EXPECT_EQ(s.x, std::optional(40));
        EXPECT_EQ(s.y, std::optional(30));
    }
}

TEST_F(DesktopSettingsTest, AFirstRunOrABadKeptSizeOpensAtTheDefaultSize) {
    const WindowState first = platform::startWindowState(e.prefs, options(false, false));
    EXPECT_EQ(first.width, 800);
    EXPECT_EQ(first.height, 600);
    EXPECT_FALSE(first.x) << "centred";
    EXPECT_FALSE(first.fullscreen);

    // One bad side is enough to replace both: 1280x20 opens at 800x600, not at 1280x600.
    const std::pair<int, int> bad[] = {{0, 0}, {-5, 700}, {1280, 20}, {100000, 720}};
    for (auto [w, h] : bad) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Without this, the message logged for the previous pair would satisfy the check for this
        // one.
        engine::log::clear();
        e.prefs.setInt(platform::windowkeys::kWidth, w);
        e.prefs.setInt(platform::windowkeys::kHeight, h);
        const WindowState s = platform::startWindowState(e.prefs, options(false, false));
        EXPECT_EQ(s.width, 800);
        EXPECT_EQ(s.height, 600);
        EXPECT_TRUE(logContains("out of range"));
    }
}

TEST_F(DesktopSettingsTest, TheVolumeAndTheMusicSwitchAreKeptAndStayInRange) {
    platform::SoundSettings first = platform::keptSoundSettings(e.prefs);
    EXPECT_EQ(first.volumePercent, 100) << "a first run plays at full volume";
    EXPECT_TRUE(first.musicOn);

    // Each step is ten points, so three of them take 100 to 70.
    for (int i = 0; i < 3; ++i) first.quieter();
    first.musicOn = false;
    platform::keepSoundSettings(e.prefs, first);
    expectOnlyDesktopKeys();
    platform::SoundSettings next = platform::keptSoundSettings(e.prefs);
    EXPECT_EQ(next.volumePercent, 70);
    EXPECT_FALSE(next.musicOn);

    // From 70, seven steps reach 0 and the other thirteen must leave it there; going up, ten reach
    // 100 and the rest change nothing.
    for (int i = 0; i < 20; ++i) next.quieter();
    EXPECT_EQ(next.volumePercent, 0);
    for (int i = 0; i < 20; ++i) next.louder();
    EXPECT_EQ(next.volumePercent, 100);

    for (int bad : {-40, 250}) {
        engine::log::clear();
        e.prefs.setInt(platform::soundkeys::kVolume, bad);
        const int kept = platform::keptSoundSettings(e.prefs).volumePercent;
        // A bad volume moves to the nearer end of the range, -40 to 0 and 250 to 100, whereas a
        // bad window size goes back to the default.
        EXPECT_EQ(kept, bad < 0 ? 0 : 100);
        EXPECT_TRUE(logContains("out of 0..100"));
    }
}

}  // namespace
