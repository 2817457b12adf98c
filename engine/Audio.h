// Sound: an audio source per object (clip, volume, loop, one-shot clips that
// overlap) and the device that plays them. The sounds started are recorded,
// so headless runs and tests can tell what a player would have heard; a long
// run keeps the first kKeptFirstSounds and the latest kKeptLatestSounds,
// counting those dropped in between, as the log does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FirstAndLatest.h"
#include "engine/Resources.h"

namespace engine {

class AudioSource;

// The platform's sound output. The headless device plays nothing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void play(const AudioSource& source) = 0;       // the source's own clip, looping if set
    virtual void stop(const AudioSource& source) = 0;
    virtual void setVolume(const AudioSource& source, float volume) = 0;
    virtual void setMasterVolume(float) {}
    // Holds every sound and the music where they are, or lets them go on.
    virtual void setPaused(bool) {}
};

class SilentAudioDevice : public AudioDevice {
public:
    void playOneShot(const AudioSource&, const AudioClip&, float) override {}
    void play(const AudioSource&) override {}
    void stop(const AudioSource&) override {}
    void setVolume(const AudioSource&, float) override {}
};

struct SoundStarted {
    std::int64_t frame = 0;
    std::string clip;
    std::string object;
    float volume = 1;
    bool oneShot = true;
    bool loop = false;
};

class AudioSource : public Behaviour {
    ENGINE_CLASS(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;                       // 0..1
    bool loop = false;
    bool playOnAwake = false;
    bool isMusic = false;                   // streams as music rather than as an effect

    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    void Play();
    void Stop();
    void setVolume(float v);
    bool isPlaying() const { return playing_; }

    void Awake() override;
    void onDetaching() override;
    void onActiveChanged(bool active) override;
    static void describe(ClassBuilder<AudioSource>& c);

private:
    bool playing_ = false;
};

class Audio {
public:
    void setDevice(std::unique_ptr<AudioDevice> d) { device_ = std::move(d); }
    AudioDevice& device() { return *device_; }
    static constexpr std::size_t kKeptFirstSounds = 500, kKeptLatestSounds = 1500;

    void record(const SoundStarted& s) { started_.add(s); }
    // The kept sounds, oldest first: the first ones, then the latest ones.
    std::vector<SoundStarted> started() const { return started_.entries(); }
    // How many sounds were started between the first kept and the latest kept.
    std::size_t droppedSounds() const { return started_.dropped(); }
    void clearRecord() { started_.clear(); }

private:
    std::unique_ptr<AudioDevice> device_ = std::make_unique<SilentAudioDevice>();
    FirstAndLatest<SoundStarted> started_{kKeptFirstSounds, kKeptLatestSounds};
};

Audio& audio();

}  // namespace engine
