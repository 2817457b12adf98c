// What a hole is made of: the kinds of the course pieces its scene and the
// templates it names hold ("booster", "wind", ...).
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace solver {

std::set<std::string> courseElements(const std::filesystem::path& assets, const std::string& level);

// The holes of a game's build list, in build order: every scene after the
// first (the start-up scene or the mode's own menu) but the menus' "MainMenu".
std::vector<std::string> levelsOf(const std::filesystem::path& assets, const std::string& game);

}  // namespace solver
