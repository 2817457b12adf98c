// The background tune: 16 bars at 120 beats a minute (32 seconds), written so
// the last bar walks back into the first. Every note's tail that runs past the
// end is wrapped onto the start, so the file loops with no seam at all.
#pragma once
#include <string_view>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct MelodyNote {
    int midi;           // -1 for a rest
    int lengthEighths;  // in eighth notes
};

// Parses "E5/1 G5/1 C6/2 r/2": note name (with # or b), octave, "/" and the
// length in eighths; "r" is a rest. The tune is written in the code, so a bad
// token is a programmer error.
std::vector<MelodyNote> parseMelody(std::string_view text);

constexpr float kMusicBeatsPerMinute = 120.0f;
constexpr int kMusicBars = 16;
float musicLoopSeconds();

Samples makeMusic();

}  // namespace soundgen
