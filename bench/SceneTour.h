// What the long headless runs (the soak, the monkey) share: every scene of
// every build list, and the process's resident memory.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace bench {

// Every scene of every build list under `assets`/games, as (game, build index),
// games in name order.
std::vector<std::pair<std::string, int>> everyScene(engine::Engine& e, const std::string& assets);

// Loads visit number `visit` of the tour (round after round through `scenes`),
// switching the build list when its game is not the one loaded: a switch
// plays the new game's first scene for a few frames, as a switch of the game's
// own starts there.
void loadVisit(engine::Engine& e, const std::vector<std::pair<std::string, int>>& scenes, std::size_t visit);

// The process's resident memory (/proc/self/statm), MB.
double residentMb();

// `--name=value`: true, with the value, when `arg` is that flag.
bool flag(const char* arg, const char* name, std::string& value);

}  // namespace bench
