// pocketputt_solver: finds, for a hole, shots that clear it through the touch
// controls alone, playing the real game headless, and writes them as a
// replay script. With --all it solves every level of the build list and
// prints a table of the holes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/AssetRoots.h"
#include "tools/solver/CourseElements.h"
#include "tools/solver/HoleSolver.h"

namespace {

// The items come out in the set's sorted order, so the same hole always gives the same table cell.
std::string joined(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

bool writeScript(const std::filesystem::path& file, const std::string& text) {
    // A bare file name has no parent path, and there is then no directory to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << text;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Finds shots that clear a hole and writes them as a replay script"};
    std::string level, outFile, outDir, game = "default";
    bool all = false, wide = false;
    int jobs = 2;
    cli.add_option("--level", level, "the level to solve, by scene name (\"Level 2\")");
    cli.add_option("--out", outFile, "where to write its replay script");
    cli.add_flag("--all", all, "solve every level of the build list and print a table");
    cli.add_option("--out-dir", outDir, "with --all: write \"<level>.replay\" for each level here");
    cli.add_option("--game", game, "the build list (assets/games/<game>.json)");
    cli.add_flag("--long", wide, "a wider and finer search: slower, sometimes fewer shots");
    cli.add_option("--jobs", jobs, "games played at once")->check(CLI::Range(1, 64));
    CLI11_PARSE(cli, argc, argv);
    // The two sides are equal exactly when both or neither of --level and --all are given, so one
    // comparison refuses both cases.
    if (all == !level.empty()) {
        std::fprintf(stderr, "pocketputt_solver: give either --level NAME or --all\n");
        return 2;
    }

    const std::filesystem::path assets = app::findAssetRoots(app::runningExecutable()).assets;
    // The process id keeps solvers running at the same time out of each other's files.
    const std::filesystem::path work = std::filesystem::temp_directory_path() / ("pocketputt_solver." + std::to_string(getpid()));
    const std::vector<std::string> build = solver::levelsOf(assets, game);
    // Checking the name here turns a misspelt level into a clear message before any game is
    // started.
    if (!all && std::find(build.begin(), build.end(), level) == build.end()) {
        std::fprintf(stderr, "pocketputt_solver: \"%s\" is not a level of the build list \"%s\"\n", level.c_str(), game.c_str());
        return 2;
    }
    const std::vector<std::string> levels = all ? build : std::vector<std::string>{level};
    const solver::SearchSize size = wide ? solver::longSearch() : solver::shortSearch();

    int failures = 0;
    if (all) std::printf("| hole | fewest shots found | maxHits | elements used | games played | seconds |\n|---|---|---|---|---|---|\n");
    for (const std::string& name : levels) {
        const auto began = std::chrono::steady_clock::now();
        // Each level works in its own directory under `work`, so its run files stay apart from
        // those of other levels.
        const solver::Solution s = solver::solveHole(game, name, work / name, size, jobs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!s.cleared) ++failures;
        // An empty path means that no file is wanted: with --all the scripts are then dropped, and
        // for a single level the script goes to stdout further down.
        const std::filesystem::path file = all ? (outDir.empty() ? std::filesystem::path() : std::filesystem::path(outDir) / (name + ".replay"))
                                               : std::filesystem::path(outFile);
        // Only a script that clears the hole is written. A failed write counts as a failure of its
        // own, although the hole was solved.
        if (s.cleared && !file.empty() && !writeScript(file, s.script)) {
            std::fprintf(stderr, "pocketputt_solver: cannot write %s\n", file.string().c_str());
            ++failures;
        }
        // The distance is held in metres: 0.374 left becomes "37 cm left".
        const std::string shots = s.cleared ? std::to_string(s.shots) : "not cleared (" + std::to_string(int(std::lround(s.leftFromCup * 100))) + " cm left)";
        // The elements are read from the assets for the table only; a single level prints a plain
        // sentence instead.
        if (all) std::printf("| %s | %s | %d | %s | %d | %.1f |\n", name.c_str(), shots.c_str(), s.maxHits,
                             joined(solver::courseElements(assets, name)).c_str(), s.runs, seconds);
        else std::printf("%s: %s shot(s) of %d, %d games played, %.1f s\n", name.c_str(), shots.c_str(), s.maxHits, s.runs, seconds);
        // A hole can take long to search, so each result is pushed out at once, even when stdout
        // is a pipe or a file.
        std::fflush(stdout);
        if (!all && s.cleared && file.empty()) std::fputs(s.script.c_str(), stdout);
    }
    // Setting SOLVER_KEEP to anything, even an empty value, leaves the replays, dumps and
    // preferences of the runs in place for inspection.
    if (!std::getenv("SOLVER_KEEP")) std::filesystem::remove_all(work);
    // The exit code is 1 when a hole was not cleared or a script could not be written, which sets
    // it apart from the 2 returned above for bad arguments.
    return failures == 0 ? 0 : 1;
}
