/*
 * Builds a hole's script greedily: the best shot found is fixed, the script moves on to where the
 * ball came to rest, and the search starts again from there. Each candidate is judged by playing
 * the whole script so far plus that one shot, so nothing is predicted. Search keeps the tries of a
 * single stroke, bestShot steers it from a coarse grid to finer ones, and solveHole chains the
 * strokes. Earlier shots are not revisited when a later one goes badly.
 */
#include "tools/solver/HoleSolver.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

namespace solver {

namespace {

// A press lasts 3 frames, so a charge of 4 leaves one frame between the two.
constexpr int kMinChargeFrames = 4;   // the two presses of a shot must not overlap
constexpr std::int64_t kAfterRestFrames = 2;
constexpr float kNotThere = std::numeric_limits<float>::infinity();

struct Tried {
    Shot shot;
    Outcome outcome;
};

// Lower is better: a hole-out beats any lie, an earlier one a later one; a
// shot that was not struck, or put the ball back from out-of-course ground,
// is no shot at all.
float score(const Outcome& o, int hitsBefore, std::int64_t shotFrame) {
    if (!o.ran || o.hits != hitsBefore + 1) return kNotThere;
    // The large negative base puts every hole-out below any distance, which is never negative: a
    // clear at frame 900 scores -999100, one at frame 800 scores -999200 and wins.
    if (o.cleared) return -1e6f + float(o.frame);
    if (o.lastOutOfCourse > shotFrame) return kNotThere;
    return o.distanceToCup();
}

// Turns are counted from the low end of the span, so the centre need not be among them: a span of
// 10 in steps of 3 around 0 gives -10, -7, -4, -1, 2, 5 and 8. Charges that fall outside the
// playable range are dropped, which can leave the grid empty.
std::vector<Shot> grid(Shot centre, int turnSpan, int turnStep, int chargeSpan, int chargeStep) {
    std::vector<Shot> shots;
    for (int t = centre.turnFrames - turnSpan; t <= centre.turnFrames + turnSpan; t += turnStep)
        for (int c = centre.chargeFrames - chargeSpan; c <= centre.chargeFrames + chargeSpan; c += chargeStep)
            if (c >= kMinChargeFrames && c <= kMaxChargeFrames) shots.push_back({t, c});
    return shots;
}

std::string describe(const Shot& s) {
    std::ostringstream out;
    out.precision(3);
    if (s.turnFrames == 0) out << "straight on";
    else out << "turn " << (s.turnFrames > 0 ? "right " : "left ") << std::abs(s.turnFrames) << " frames ("
             << std::abs(s.turnFrames) * kDegreesPerTurnFrame << " degrees)";
    // A charge of 60 frames reads as 60 * 9 / 60 = 9.
    out << ", charge " << s.chargeFrames << " frames (about " << s.chargeFrames * kChargePerSecond / kFramesPerSecond << ")";
    return out.str();
}

std::string commentFor(int number, const Shot& s, const Outcome& o) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << "Shot " << number << ": " << describe(s) << "; ";
    if (o.cleared) out << "the ball drops in and the cleared screen comes up.";
    else out << "the ball lies still " << o.distanceToCup() << " m from the cup by frame " << o.frame << ".";
    return out.str();
}

// Remembers every shot tried for one stroke, so overlapping grids cost no second run. It holds
// references to the runs, script and solution, and the script must not move on during the search,
// because its next frame enters every score.
class Search {
public:
    Search(HeadlessRuns& runs, const ShotScript& script, int hitsBefore, Solution& solution)
        : runs_(runs), script_(script), hitsBefore_(hitsBefore), solution_(solution) {}

    // Plays every shot not tried yet; true once one of them holes out.
    bool tryAll(const std::vector<Shot>& shots) {
        std::vector<Shot> fresh;
        // Only earlier tries are checked, so a shot listed twice in `shots` would be played twice;
        // grid() produces no such pairs.
        for (const Shot& s : shots)
            if (std::none_of(tried_.begin(), tried_.end(), [&](const Tried& t) { return sameShot(t.shot, s); })) fresh.push_back(s);
        std::vector<std::string> scripts;
        for (const Shot& s : fresh) scripts.push_back(script_.with(s, ""));
        const std::vector<Outcome> outcomes = runs_.play(scripts);
        solution_.runs += int(fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) tried_.push_back({fresh[i], outcomes[i]});
        // The best of all tries is asked, not just of this batch. A hole-out outranks any lie, so
        // looking at the front one is enough.
        const Tried* b = best();
        return b && b->outcome.cleared;
    }

    struct Lie {
        bool holedOut = false;
        Shot best;
    };
    // Plays the shots; the best of them (or the first, when none counts).
    Lie tryAround(const std::vector<Shot>& shots) {
        const bool holedOut = tryAll(shots);
        Lie lie{holedOut, shots.empty() ? Shot{} : shots.front()};
        float bestScore = kNotThere;
        // All tries are searched, since some of these shots may have been played for an earlier
        // grid.
        for (const Tried& t : tried_)
            if (std::any_of(shots.begin(), shots.end(), [&](const Shot& s) { return sameShot(s, t.shot); }) && scoreOf(t) < bestScore)
                bestScore = scoreOf(t), lie.best = t.shot;
        return lie;
    }

    // The result points into `tried_`, and a later tryAll() can move that storage. Copy what is
    // needed before playing more shots.
    const Tried* best() const {
        const std::vector<const Tried*> top = leading(1);
        return top.empty() ? nullptr : top.front();
    }

    // The `n` best shots tried, best first; none that counts as no shot.
    std::vector<const Tried*> leading(std::size_t n) const {
        std::vector<const Tried*> ranked;
        for (const Tried& t : tried_)
            if (scoreOf(t) < kNotThere) ranked.push_back(&t);
        // Equal scores stay in the order they were played.
        std::stable_sort(ranked.begin(), ranked.end(), [&](const Tried* a, const Tried* b) { return scoreOf(*a) < scoreOf(*b); });
        if (ranked.size() > n) ranked.resize(n);
        return ranked;
    }

private:
    float scoreOf(const Tried& t) const { return score(t.outcome, hitsBefore_, script_.nextFrame()); }
    static bool sameShot(const Shot& a, const Shot& b) { return a.turnFrames == b.turnFrames && a.chargeFrames == b.chargeFrames; }

    HeadlessRuns& runs_;
    const ShotScript& script_;
    int hitsBefore_;
    Solution& solution_;
    std::vector<Tried> tried_;
};

std::optional<Tried> bestShot(HeadlessRuns& runs, const ShotScript& script, int hitsBefore, const SearchSize& size, Solution& solution) {
    Search search(runs, script, hitsBefore, solution);
    // With the default step of 12 this is 6, the grid's centre is 62 and its span 56, so the
    // charges run 6, 18, ... 114. Starting at half a step keeps the first column off zero, where
    // it would be dropped.
    const int firstCharge = size.chargeStep / 2;
    bool holedOut = search.tryAll(grid({0, firstCharge + (kMaxChargeFrames - firstCharge) / 2}, size.turnSpan, size.turnStep,
                                       (kMaxChargeFrames - firstCharge) / 2, size.chargeStep));
    // The coarse grid's few best lies each lead a chain of finer grids: the
    // nearest lie is not always the way in.
    std::vector<Shot> seeds;
    // Shots are copied out here because the refinements below add to the tries these pointers lead
    // into.
    for (const Tried* t : search.leading(size.seeds)) seeds.push_back(t->shot);
    for (const Shot& seed : seeds) {
        Shot around = seed;
        int turnStep = size.turnStep, chargeStep = size.chargeStep;
        for (int r = 0; r < size.refinements && !holedOut; ++r) {
            // Each finer grid spans one old step either way, closing the gap to the neighbours. By
            // default turns go 10, 3, 1 and charges 12, 4, 1; a step never falls below one frame.
            const int nextTurn = std::max(1, turnStep / 3), nextCharge = std::max(1, chargeStep / 3);
            Search::Lie lie = search.tryAround(grid(around, turnStep, nextTurn, chargeStep, nextCharge));
            holedOut = lie.holedOut;
            around = lie.best;
            turnStep = nextTurn, chargeStep = nextCharge;
        }
        if (holedOut) break;
    }
    // The answer comes from all tries, so a coarse shot still wins if no refinement improved on
    // it.
    if (!search.best()) return std::nullopt;
    return *search.best();
}

}  // namespace

SearchSize shortSearch() { return {}; }
// In field order: turn span 120, turn step 5, charge step 6, three refinements and six seeds.
SearchSize longSearch() { return {120, 5, 6, 3, 6}; }

Solution solveHole(const std::string& game, const std::string& level, const std::filesystem::path& workDir, const SearchSize& size, int jobs) {
    Solution solution;
    HeadlessRuns runs(game, level, workDir, jobs);
    const std::optional<Controls> controls = runs.controls();
    if (!controls) {
        std::fprintf(stderr, "pocketputt_solver: \"%s\" did not start with its touch controls\n", level.c_str());
        return solution;
    }
    solution.maxHits = controls->maxHits;
    ShotScript script(*controls);
    script.startTheHole();
    for (int hits = 0; hits < controls->maxHits; ++hits) {
        const std::optional<Tried> shot = bestShot(runs, script, hits, size, solution);
        // When no candidate counts as a shot, the hole is given up with the shots found so far.
        if (!shot) break;
        // The shot must be added before restAt(), since add() places it at the current next frame.
        // A run that ended at frame 640 then lets the following shot begin at 642.
        script.add(shot->shot, commentFor(hits + 1, shot->shot, shot->outcome));
        script.restAt(shot->outcome.frame + kAfterRestFrames);
        solution.shots = hits + 1;
        solution.leftFromCup = shot->outcome.distanceToCup();
        solution.credits = shot->outcome.credits;
        if (shot->outcome.cleared) {
            solution.cleared = true;
            break;
        }
    }
    solution.script = script.text();
    return solution;
}

}  // namespace solver
