/*
 * Plays the engine's sounds through SDL_mixer on two paths: one music stream, and mixer channels
 * for everything else. Decoded files are cached by path and kept until the device is destroyed. A
 * source is known by its address, which ties a later stop or volume change to what play started
 * for it; one-shots are not tracked. Pausing and the music switch are kept as flags, so that play
 * can apply them to what it starts.
 */
#include "platform/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace platform {

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound: ") + Mix_GetError();
        // SDL's audio stays up until SDL_Quit: quitting it here waits about
        // 100 ms for its device-watching thread, on the way to the first frame.
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback stops before the sounds are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [path, m] : musics_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::isMusic(const engine::AudioSource& s) {
    // A loop counts as music from kMusicSeconds upwards even when it is not marked as such.
    return s.clip && (s.isMusic || (s.loop && s.clip->lengthSeconds >= kMusicSeconds));
}

// Adding 0.5 rounds to the nearest of the mixer's 0 to 128 steps: 0.7 gives 90.1 and so 90, where
// plain truncation would give 89.
int MixerAudioDevice::mixerVolume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f); }

Mix_Chunk* MixerAudioDevice::chunk(const engine::AudioClip& clip) {
    const std::string key = clip.path.string();
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(key.c_str());
    if (!c) engine::log::warning("sound \"" + clip.name + "\" cannot be decoded: " + Mix_GetError());
    // A failed load is cached as null too, so a bad file is tried and logged once.
    return chunks_[key] = c;
}

Mix_Music* MixerAudioDevice::music(const engine::AudioClip& clip) {
    const std::string key = clip.path.string();
    auto it = musics_.find(key);
    if (it != musics_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(key.c_str());
    if (!m) engine::log::warning("music \"" + clip.name + "\" cannot be decoded: " + Mix_GetError());
    return musics_[key] = m;
}

void MixerAudioDevice::playOneShot(const engine::AudioSource&, const engine::AudioClip& clip, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // With every channel busy the newest blip is dropped rather than cutting a loop.
    const int channel = Mix_PlayChannel(-1, c, 0);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

// A channel number alone proves nothing, since the mixer reuses channels: the channel must still
// be playing this source's cached chunk.
bool MixerAudioDevice::ownsChannel(const engine::AudioSource& source, int channel) {
    if (!source.clip || !Mix_Playing(channel)) return false;
    auto it = chunks_.find(source.clip->path.string());
    return it != chunks_.end() && Mix_GetChunk(channel) == it->second;
}

void MixerAudioDevice::stopChannelOf(const engine::AudioSource& source) {
    auto it = loopChannels_.find(&source);
    if (it == loopChannels_.end()) return;
    // The channel may have finished and gone to another sound since.
    if (ownsChannel(source, it->second)) Mix_HaltChannel(it->second);
    loopChannels_.erase(it);
}

void MixerAudioDevice::play(const engine::AudioSource& source) {
    if (!source.clip) return;
    if (isMusic(source)) {
        Mix_Music* m = music(*source.clip);
        if (!m) return;
        Mix_VolumeMusic(mixerVolume(source.volume));
        // Music counts plays, so 1 is once through, while a channel counts repeats, where 0 is
        // once; -1 is endless in both.
        Mix_PlayMusic(m, source.loop || source.isMusic ? -1 : 1);
        musicSource_ = &source;
        // A track that has just been started runs at once, even during a pause or with music off,
        // so the hold is applied again.
        holdOrPlayMusic();
        return;
    }
    // A source has one tracked channel, so playing it again restarts the sound instead of layering
    // it.
    stopChannelOf(source);
    Mix_Chunk* c = chunk(*source.clip);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, mixerVolume(source.volume));
    if (paused_) Mix_Pause(channel);
    // Sounds that play once are entered here too, so stop and setVolume reach them while they
    // last.
    loopChannels_[&source] = channel;
}

void MixerAudioDevice::stop(const engine::AudioSource& source) {
    if (musicSource_ == &source) {
        Mix_HaltMusic();
        musicSource_ = nullptr;
        return;
    }
    stopChannelOf(source);
}

void MixerAudioDevice::setVolume(const engine::AudioSource& source, float volume) {
    if (musicSource_ == &source) {
        Mix_VolumeMusic(mixerVolume(volume));
        return;
    }
    auto it = loopChannels_.find(&source);
    if (it != loopChannels_.end() && ownsChannel(source, it->second)) Mix_Volume(it->second, mixerVolume(volume));
}

void MixerAudioDevice::setMasterVolume(float volume) { Mix_MasterVolume(mixerVolume(volume)); }

void MixerAudioDevice::setPaused(bool paused) {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
    // Channel -1 means every channel but not the music, which has its own pause and must stay
    // silent after a resume if it is switched off.
    holdOrPlayMusic();
}

void MixerAudioDevice::setMusicOn(bool on) {
    musicOn_ = on;
    holdOrPlayMusic();
}

void MixerAudioDevice::holdOrPlayMusic() {
    if (paused_ || !musicOn_) Mix_PauseMusic();
    else Mix_ResumeMusic();
}

}  // namespace platform
