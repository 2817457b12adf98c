#include "bench/SceneTour.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace bench {

namespace {
// Enough for the default game's start-up scene to hand over to its main menu
// and for that to make the music player.
constexpr int kFramesOnFirstScene = 3;
}  // namespace

std::vector<std::pair<std::string, int>> everyScene(engine::Engine& e, const std::string& assets) {
    std::vector<std::pair<std::string, int>> out;
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assets) / "games"))
        if (entry.path().extension() == ".json") games.push_back(entry.path().stem().string());
    std::sort(games.begin(), games.end());
    for (const std::string& g : games) {
        std::string error;
        if (!e.scenes.loadBuildList(g, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            continue;
        }
        for (int i = 0; i < e.scenes.count(); ++i) out.emplace_back(g, i);
    }
    return out;
}

void loadVisit(engine::Engine& e, const std::vector<std::pair<std::string, int>>& scenes, std::size_t visit) {
    const auto& [game, index] = scenes[visit % scenes.size()];
    // The game may have switched build lists itself (the menus do). A switch
    // starts afresh, as the game's own does: nothing of the other game
    // survives, and its first scene sets the game up (the music player).
    if (game != e.scenes.game()) {
        std::string error;
        if (!e.scenes.loadBuildList(game, error)) std::fprintf(stderr, "%s\n", error.c_str());
        e.objects.clearAll();
        e.loadSceneNow(0);
        for (int k = 0; k < kFramesOnFirstScene; ++k) {
            e.input.beginFrame();
            e.input.endFrame(float(e.app.screenHeight));
            e.runFrame(1.0f / 60.0f);
        }
    }
    e.loadSceneNow(index);
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool flag(const char* arg, const char* name, std::string& value) {
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    value = arg + n + 1;
    return true;
}

}  // namespace bench
