// Where the game's data lives. An installed copy keeps it under
// <prefix>/share/pocketputt/ beside <prefix>/bin/; a copy whose folders sit
// next to the executable (a portable unpack) finds them there; a build tree
// falls back on the source tree's assets/ and the build's generated-assets/.
#pragma once
#include <filesystem>
#include <vector>

namespace app {

struct AssetRoots {
    std::filesystem::path assets;      // scenes, templates, materials, skins, build lists
    std::filesystem::path generated;   // textures, sounds and fonts made at build time
};

// The roots for an executable at `executable`, looked up in that order:
// next to it, under ../share/pocketputt/, then the build tree's own folders.
AssetRoots findAssetRoots(const std::filesystem::path& executable);

// This process's executable (empty where the system does not say).
std::filesystem::path runningExecutable();

}  // namespace app
