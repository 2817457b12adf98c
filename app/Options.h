// Everything the command line can set.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    // Frame duration, seconds: headless runs always use a fixed one (1/60 unless
    // given); in the window a given one replaces the real clock (screenshots, demos).
    std::optional<float> dt;
    std::optional<std::int64_t> frames;   // stop after this many frames
    int width = 1280, height = 720;
    bool sizeGiven = false;               // --size: overrides the window size kept from the last run
    bool fullscreen = false;              // --fullscreen: starts full screen whatever the last run left
    std::string prefsPath;                // empty: the user's data folder
    std::string assetsDir;                // empty: the game's own assets
    std::string game = "default";
    std::string scene;                    // name or build index; empty: index 0
    std::string replayFile, recordFile, dumpFile, screenshotFile;
    bool stats = false;
    bool debugView = false;
    std::uint32_t seed = 20261223;
    int msaa = -1;                        // none given: four, or none where OpenGL draws in software
};

// Parses argv; on --help or an error returns the exit code to use.
std::optional<int> parseCommandLine(int argc, char** argv, Options& out);

}  // namespace app
