// The monkey: a seeded random player (touches, drags, keys, clicks on the
// drawn buttons, screen size changes, frame-time spikes) let loose headless
// on every scene of every build list in turn, with the frame invariants
// checked after every frame and the resident memory after every visit once
// the first round has filled the caches. See bench/README.md ("Monkey").
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/FrameInvariants.h"
#include "bench/MonkeyPlayer.h"
#include "bench/SceneTour.h"
#include "engine/Engine.h"
#include "hole/GolfGameManager.h"

namespace {

struct Setup {
    std::string assets = POCKETPUTT_ASSETS_DIR;
    std::int64_t frames = 1'000'000;
    int framesPerVisit = 600;   // frames on a scene before the tour loads the next
    double limitMb = 2;         // how far resident memory may rise after the first round
    unsigned seed = 1;
    int maxFaults = 20;         // reported before the run gives up
};

bool parse(int argc, char** argv, Setup& s) {
    for (int i = 1; i < argc; ++i) {
        std::string v;
        if (bench::flag(argv[i], "--assets", v)) s.assets = v;
        else if (bench::flag(argv[i], "--frames", v)) s.frames = std::atoll(v.c_str());
        else if (bench::flag(argv[i], "--frames-per-visit", v)) s.framesPerVisit = std::max(1, std::atoi(v.c_str()));
        else if (bench::flag(argv[i], "--limit-mb", v)) s.limitMb = std::atof(v.c_str());
        else if (bench::flag(argv[i], "--seed", v)) s.seed = unsigned(std::atoi(v.c_str()));
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Setup s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr, "usage: pocketputt_monkey [--frames=N] [--frames-per-visit=N] [--limit-mb=MB] [--seed=N] [--assets=DIR]\n");
        return 2;
    }
    bench::FrameInvariants invariants;
    engine::Engine e;
    e.prefs.openInMemory();
    e.resources.setRoots({s.assets, POCKETPUTT_GENERATED_DIR});
    const auto scenes = bench::everyScene(e, s.assets);
    if (scenes.empty()) {
        std::fprintf(stderr, "monkey: no scenes found under %s/games\n", s.assets.c_str());
        return 2;
    }
    bench::MonkeyPlayer monkey(s.seed);
    int faults = 0;
    long long shots = 0, cleared = 0;   // how much it played: shots struck, holes cleared
    double baseline = 0, highest = 0;
    std::int64_t n = 0;
    std::size_t visits = 0;
    while (n < s.frames && faults < s.maxFaults) {
        bench::loadVisit(e, scenes, visits);
        for (int k = 0; k < s.framesPerVisit && n < s.frames && faults < s.maxFaults; ++k, ++n) {
            const int hitsBefore = GolfGameManager::noOfHits;
            const bool clearBefore = GolfGameManager::gameClear;
            e.input.beginFrame();
            const float dt = monkey.play(e);
            e.input.endFrame(float(e.app.screenHeight));
            e.runFrame(dt);
            e.app.quitRequested = false;  // "Quit" does not end the run
            e.app.openedUrls.clear();     // nor do the links fill memory
            shots += GolfGameManager::noOfHits > hitsBefore;
            cleared += GolfGameManager::gameClear && !clearBefore;
            for (const std::string& fault : invariants.check(e)) {
                std::printf("monkey: frame %lld, %s \"%s\" (visit of %s %d): %s\n", static_cast<long long>(n),
                            e.scenes.game().c_str(), e.scenes.activeName().c_str(),
                            scenes[visits % scenes.size()].first.c_str(), scenes[visits % scenes.size()].second,
                            fault.c_str());
                ++faults;
            }
        }
        ++visits;
        if (visits == scenes.size()) baseline = bench::residentMb();
        if (visits > scenes.size()) highest = std::max(highest, bench::residentMb());
    }
    const bool rounds = visits > scenes.size();
    const double growth = rounds ? highest - baseline : 0;
    std::printf("monkey: seed %u, frames %lld, scenes %zu, visits %zu, shots %lld, holes cleared %lld, faults %d\n", s.seed,
                static_cast<long long>(n), scenes.size(), visits, shots, cleared, faults);
    if (rounds)
        std::printf("monkey: resident MB after the first round %.2f, highest after it %.2f: growth %.2f MB (limit %.2f)\n",
                    baseline, highest, growth, s.limitMb);
    if (growth > s.limitMb) std::printf("monkey: memory grew by %.2f MB\n", growth);
    return faults == 0 && growth <= s.limitMb ? 0 : 1;
}
