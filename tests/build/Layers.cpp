/*
 * Finds includes that break the folder rules by reading source text, without a compiler. The walk
 * collects .h and .cpp files from the listed top folders, sorts them and hands them one by one to
 * the line check, which appends its findings to a shared list. There the including file's path and
 * a quoted header's path are both turned into layer names, and the pair is looked up in the rules.
 * Headers in angle brackets are judged by their name prefix instead.
 */
#include "build/Layers.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace layers {

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 8> kGameFolders = {"hole", "controls", "screens", "services",
                                                          "scorecard", "effects", "coinrun", "course"};

// The layer a path (relative to the source root, '/'-separated) belongs to;
// empty for folders the rules leave alone (tests, bench, tools).
std::string layerOf(const std::string& path) {
    // The added slash makes this match whole folder names: "engine/Scene.h" is under "engine",
    // while "engineering/X.h" is not.
    auto under = [&](std::string_view folder) { return path.rfind(std::string(folder) + "/", 0) == 0; };
    if (under("engine")) return "engine";
    if (under("platform/gl")) return "platform/gl";
    if (under("platform/sdl")) return "platform/sdl";
    if (under("platform/headless")) return "platform/headless";
    // Has to come after the three subfolders, or "platform/gl/Renderer.h" would already match here
    // and lose its own rules.
    if (under("platform")) return "platform";
    if (under("app")) return "app";
    for (std::string_view g : kGameFolders)
        if (under(g)) return "game";
    return {};
}

// Pairs not named here are refused. For instance platform/sdl may include platform/gl, but the
// reverse falls through to false, and so does a game file that includes platform.
bool mayInclude(const std::string& from, const std::string& to) {
    if (from == "app" || from == to || to == "engine") return true;
    if (from == "platform/sdl") return to == "platform" || to == "platform/gl";
    if (from == "platform/headless") return to == "platform";
    return false;
}

// Window, GL and sound headers: only platform/gl (GL) and platform/sdl (all) see them.
bool isWindowOrGlHeader(const std::string& header) {
    return header.rfind("SDL", 0) == 0 || header.rfind("epoxy/", 0) == 0 || header.rfind("GL/", 0) == 0 ||
           header.rfind("GLES", 0) == 0;
}

bool maySeeSystemHeader(const std::string& from, const std::string& header) {
    if (!isWindowOrGlHeader(header)) return true;
    if (from == "platform/sdl" || from == "app") return true;
    // The GL layer gets GL headers but no window ones: "epoxy/gl.h" passes, "SDL_video.h" does
    // not. For the engine and the game folders this is false whatever the header.
    return from == "platform/gl" && header.rfind("SDL", 0) != 0;
}

void checkFile(const fs::path& root, const fs::path& file, std::vector<std::string>& out) {
    const std::string rel = fs::relative(file, root).generic_string();
    const std::string from = layerOf(rel);
    if (from.empty()) return;
    // Anchored at the line start, so an include behind "//" does not count. Group 1 is the opening
    // bracket or quote, group 2 the path; being static, the pattern is compiled once rather than
    // for each file.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string line;
    // The count rises in the loop header, so lines skipped by continue are still numbered.
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string header = m[2].str();
        const std::string where = rel + ":" + std::to_string(number) + ": ";
        if (m[1] == "<") {
            if (!maySeeSystemHeader(from, header)) out.push_back(where + from + " may not include <" + header + ">");
            continue;
        }
        // A quoted path is read as relative to the source root. One that lies in no listed folder,
        // such as "nlohmann/json.hpp", gets an empty layer and is not judged.
        const std::string to = layerOf(header);
        if (!to.empty() && !mayInclude(from, to)) out.push_back(where + from + " may not include " + to + " (\"" + header + "\")");
    }
}

}  // namespace

std::vector<std::string> wrongWayIncludes(const fs::path& sourceRoot) {
    std::vector<std::string> out;
    std::vector<fs::path> files;
    for (const std::string_view top : {"engine", "platform", "app", "hole", "controls", "screens", "services", "scorecard",
                                       "effects", "coinrun", "course"}) {
        const fs::path dir = sourceRoot / top;
        // A tree may have just some of these folders; iterating over a missing one would throw.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order, so without the sort the findings could come in a
    // different order on another machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) checkFile(sourceRoot, f, out);
    return out;
}

}  // namespace layers
