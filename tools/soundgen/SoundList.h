// Every sound the game loads by name, with the recipe that makes it.
#pragma once
#include <string_view>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct SoundRecipe {
    std::string_view name;  // file name without ".wav"; the game looks sounds up by it
    int sampleRate;
    Samples (*make)();
};

const std::vector<SoundRecipe>& allSounds();

}  // namespace soundgen
