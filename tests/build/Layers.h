// Which folder may include which: engine/ stands on nothing of ours,
// platform/gl on the engine, platform/sdl on both, the game folders on the
// engine alone (never a window or GL header), and app/ on everything.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// One include that goes the wrong way, as "file:line: reason".
std::vector<std::string> wrongWayIncludes(const std::filesystem::path& sourceRoot);

}  // namespace layers
