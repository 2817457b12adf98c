/*
 * Every sound start is recorded before it goes to the device, so the record comes out the same
 * with the silent device.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

ENGINE_REGISTER(AudioSource)

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume, "0..1")
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("isMusic", &AudioSource::isMusic);
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

// The source's own volume scales the clip: 0.5 with a scale of 3 makes 1.5, held to 1. It leaves
// playing_ alone, so isPlaying() does not report one-shots.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    const float v = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    engine().audio.record({engine().time.frameCount, c->name, gameObject().name, v, true, false});
    engine().audio.device().playOneShot(*this, *c, v);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    engine().audio.record({engine().time.frameCount, clip->name, gameObject().name, volume, false, loop});
    engine().audio.device().play(*this);
}

// Returning early spares the device a stop for a source that Play never started.
void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    engine().audio.device().stop(*this);
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    engine().audio.device().setVolume(*this, volume);
}

// The device was handed this source by reference, so playback ends before the source goes.
void AudioSource::onDetaching() { Stop(); }
void AudioSource::onActiveChanged(bool active) {
    if (!active) Stop();
}

}  // namespace engine
