/*
 * Picks the two data folders by probing the disk around the executable's path, and falls back on
 * paths fixed at compile time. The assets and the generated files are looked up separately, so one
 * can be found beside the executable while the other comes from the fallback. An empty path from
 * runningExecutable skips the probing altogether.
 */
#include "app/AssetRoots.h"

#include <system_error>

#ifndef POCKETPUTT_SOURCE_ASSETS
#define POCKETPUTT_SOURCE_ASSETS "assets"
#endif
#ifndef POCKETPUTT_BUILD_GENERATED
#define POCKETPUTT_BUILD_GENERATED "generated-assets"
#endif
#ifndef POCKETPUTT_INSTALL_DATADIR
#define POCKETPUTT_INSTALL_DATADIR "share/pocketputt"
#endif

namespace app {

namespace {

namespace fs = std::filesystem;

// The first of the candidate folders that holds `folder`, else `fallback`.
fs::path firstFound(const std::vector<fs::path>& bases, const char* folder, const fs::path& fallback) {
    for (const fs::path& base : bases) {
        // With an error_code a folder that cannot be read counts as not found instead of throwing.
        std::error_code ec;
        if (fs::is_directory(base / folder, ec)) return base / folder;
    }
    return fallback;
}

}  // namespace

AssetRoots findAssetRoots(const fs::path& executable) {
    std::vector<fs::path> bases;
    if (!executable.empty()) {
        const fs::path dir = executable.parent_path();
        bases.push_back(dir);
        // For /usr/bin/pocketputt this gives /usr/share/pocketputt.
        bases.push_back(dir.parent_path() / POCKETPUTT_INSTALL_DATADIR);
    }
    return {firstFound(bases, "assets", POCKETPUTT_SOURCE_ASSETS),
            firstFound(bases, "generated-assets", POCKETPUTT_BUILD_GENERATED)};
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}  // namespace app
