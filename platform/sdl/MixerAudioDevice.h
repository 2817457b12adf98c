// Sound through SDL_mixer: one-shot clips overlap on free channels, a
// source's looping clip holds a channel of its own, and the music (a source
// marked as music, or a loop on a long clip) streams on the music track.
// Clips are decoded once and kept.
#pragma once
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"

namespace platform {

class MixerAudioDevice : public engine::AudioDevice {
public:
    static constexpr int kChannels = 16;
    // Loops on clips at least this long are treated as music.
    static constexpr float kMusicSeconds = 20;

    // Opens the sound output; null (with `error`) when there is none.
    static std::unique_ptr<MixerAudioDevice> open(std::string& error);
    ~MixerAudioDevice() override;

    void playOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volume) override;
    void play(const engine::AudioSource& source) override;
    void stop(const engine::AudioSource& source) override;
    void setVolume(const engine::AudioSource& source, float volume) override;
    void setMasterVolume(float volume) override;
    void setPaused(bool paused) override;
    // The desktop's music switch: off, the music stays paused whatever plays.
    void setMusicOn(bool on);

private:
    MixerAudioDevice() = default;
    static bool isMusic(const engine::AudioSource& source);
    static int mixerVolume(float v);
    Mix_Chunk* chunk(const engine::AudioClip& clip);
    Mix_Music* music(const engine::AudioClip& clip);
    void stopChannelOf(const engine::AudioSource& source);
    bool ownsChannel(const engine::AudioSource& source, int channel);
    void holdOrPlayMusic();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::map<const engine::AudioSource*, int> loopChannels_;
    const engine::AudioSource* musicSource_ = nullptr;
    bool paused_ = false;
    bool musicOn_ = true;
};

}  // namespace platform
