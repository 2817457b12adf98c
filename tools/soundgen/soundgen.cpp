// Writes every game sound as a WAV file into the folder given on the command
// line. Run by the build (target game_sounds); the output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "SoundList.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const soundgen::SoundRecipe& sound : soundgen::allSounds()) {
        const soundgen::Samples samples = sound.make();
        const std::filesystem::path file = folder / (std::string(sound.name) + ".wav");
        if (!soundgen::writeWav(file, samples, sound.sampleRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
