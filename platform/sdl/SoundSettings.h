// The desktop's own sound settings, kept for the next run under keys of their
// own (apart from the game's, whose sound toggle starts afresh every run): the
// master volume and the music switch. Keys: M switches the music, - and +
// turn the volume down and up a step.
#pragma once

namespace engine {
class Prefs;
}

namespace platform {

namespace soundkeys {
inline constexpr const char* kVolume = "desktop.sound.volume";       // percent, 0..100; missing: 100
inline constexpr const char* kMusicOff = "desktop.sound.musicOff";   // 0 or 1; missing: the music plays
}  // namespace soundkeys

struct SoundSettings {
    static constexpr int kStep = 10;   // percent per key press
    int volumePercent = 100;
    bool musicOn = true;

    void louder() { volumePercent = volumePercent + kStep > 100 ? 100 : volumePercent + kStep; }
    void quieter() { volumePercent = volumePercent - kStep < 0 ? 0 : volumePercent - kStep; }
    float masterVolume() const { return float(volumePercent) / 100.0f; }
};

// A kept volume out of 0..100 is logged and clamped.
SoundSettings keptSoundSettings(const engine::Prefs& prefs);
void keepSoundSettings(engine::Prefs& prefs, const SoundSettings& settings);

}  // namespace platform
