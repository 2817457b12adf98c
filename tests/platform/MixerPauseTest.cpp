// SDL_mixer's side of holding the game and of the music switch, on SDL's
// dummy sound driver: the music pauses while the game holds or the switch is
// off, and plays on only when neither is so, also for music started meanwhile.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "support/EngineFixture.h"

namespace {

class MixerPauseTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        std::string error;
        device = platform::MixerAudioDevice::open(error);
        ASSERT_TRUE(device) << error;
        music = e.objects.create("Music").addComponent<engine::AudioSource>();
        music->clip = e.resources.load<engine::AudioClip>("Music");
        ASSERT_TRUE(music->clip);
        music->isMusic = true;
        music->loop = true;
    }
    void TearDown() override {
        device.reset();
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
    }
    static bool musicPaused() { return Mix_PausedMusic() != 0; }

    std::unique_ptr<platform::MixerAudioDevice> device;
    engine::AudioSource* music = nullptr;
};

TEST_F(MixerPauseTest, TheMusicPlaysOnlyWhileTheGameRunsAndTheSwitchIsOn) {
    device->play(*music);
    ASSERT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(musicPaused());
    struct Step {
        const char* what;
        bool paused, musicOn, playsAfter;
    };
    const Step steps[] = {
        {"the game holds", true, true, false},   {"and the switch goes off", true, false, false},
        {"the game goes on", false, false, false}, {"the switch goes on", false, true, true},
        {"the switch goes off", false, false, false}, {"and on", false, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        device->setPaused(s.paused);
        device->setMusicOn(s.musicOn);
        EXPECT_EQ(musicPaused(), !s.playsAfter);
    }
}

TEST_F(MixerPauseTest, MusicStartedWhileTheSwitchIsOffStaysQuiet) {
    device->setMusicOn(false);
    device->play(*music);
    EXPECT_TRUE(musicPaused());
    device->setMusicOn(true);
    EXPECT_FALSE(musicPaused());
}

}  // namespace
