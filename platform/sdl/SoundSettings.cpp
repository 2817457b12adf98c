/*
 * Reads and writes the volume and music switch through the preferences, starting from the defaults
 * of SoundSettings so that a missing volume stays at 100.
 */
#include "platform/sdl/SoundSettings.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace platform {

SoundSettings keptSoundSettings(const engine::Prefs& prefs) {
    SoundSettings s;
    if (prefs.hasKey(soundkeys::kVolume)) {
        const int v = prefs.getInt(soundkeys::kVolume);
        s.volumePercent = std::clamp(v, 0, 100);
        if (v != s.volumePercent)
            engine::log::warning("the kept volume " + std::to_string(v) + " is out of 0..100; using " + std::to_string(s.volumePercent));
    }
    // The flag is stored inverted, so a missing key, read as 0, leaves the music on.
    s.musicOn = prefs.getInt(soundkeys::kMusicOff) == 0;
    return s;
}

void keepSoundSettings(engine::Prefs& prefs, const SoundSettings& s) {
    prefs.setInt(soundkeys::kVolume, s.volumePercent);
    prefs.setInt(soundkeys::kMusicOff, s.musicOn ? 0 : 1);
}

}  // namespace platform
