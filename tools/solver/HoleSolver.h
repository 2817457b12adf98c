// The search for a hole's shots: for each shot, a grid of turns and charges,
// each played from the level's start with the shots found so far, then finer
// grids around the best; the shot that holes out, or else leaves the ball
// nearest the cup on the course, is kept, until the hole is cleared or the
// shots run out.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/solver/ShotScript.h"

namespace solver {

struct SearchSize {
    int turnSpan = 90;        // frames either side of straight on (135 degrees)
    int turnStep = 10;
    int chargeStep = 12;
    int refinements = 2;      // finer grids around the best, each a third of the last step
    int seeds = 3;            // the coarse grid's best lies each refined
};
SearchSize shortSearch();
SearchSize longSearch();

struct Solution {
    bool cleared = false;
    int shots = 0;
    int maxHits = 0;
    int credits = 0;
    float leftFromCup = 0;    // metres, when not cleared
    int runs = 0;             // games played in the search
    std::string script;
};

Solution solveHole(const std::string& game, const std::string& level, const std::filesystem::path& workDir, const SearchSize& size, int jobs);

}  // namespace solver
