// A long headless run through every scene of every build list, with seeded
// random taps, watching the process's resident memory: after the first round
// through the scenes has filled the caches, memory must stay flat. See
// bench/README.md ("Soak").
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "bench/SceneTour.h"

namespace {

using bench::flag;
using bench::residentMb;

struct Setup {
    std::string assets = POCKETPUTT_ASSETS_DIR;
    std::int64_t frames = 1'000'000;
    int framesPerVisit = 2000;  // frames on a scene before the next one is loaded
    int tapEvery = 15;          // frames between random taps
    double limitMb = 2;         // how far resident memory may rise after the first round
    unsigned seed = 1;
};

// One frame, with a tap (down, then up the next frame) now and then.
void frame(engine::Engine& e, std::mt19937& random, std::int64_t n, const Setup& s) {
    e.input.beginFrame();
    const int phase = int(n % s.tapEvery);
    static engine::Vec2 at{0, 0};
    if (phase == 0) {
        at = {std::uniform_real_distribution<float>(0, float(e.app.screenWidth))(random),
              std::uniform_real_distribution<float>(0, float(e.app.screenHeight))(random)};
    }
    if (phase <= 1) {
        engine::Touch t;
        t.fingerId = 0;
        t.position = at;
        t.phase = phase == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
        e.input.setTouch(t);
    }
    e.input.endFrame(float(e.app.screenHeight));
    e.runFrame(1.0f / 60.0f);
    e.app.quitRequested = false;  // a tap on "Quit" does not end the soak
}

}  // namespace

int main(int argc, char** argv) {
    Setup s;
    for (int i = 1; i < argc; ++i) {
        std::string v;
        if (flag(argv[i], "--assets", v)) s.assets = v;
        else if (flag(argv[i], "--frames", v)) s.frames = std::atoll(v.c_str());
        else if (flag(argv[i], "--frames-per-visit", v)) s.framesPerVisit = std::max(1, std::atoi(v.c_str()));
        else if (flag(argv[i], "--limit-mb", v)) s.limitMb = std::atof(v.c_str());
        else if (flag(argv[i], "--seed", v)) s.seed = unsigned(std::atoi(v.c_str()));
        else {
            std::fprintf(stderr, "usage: pocketputt_soak [--frames=N] [--frames-per-visit=N] [--limit-mb=MB] [--seed=N] [--assets=DIR]\n");
            return 2;
        }
    }
    engine::log::setSink({});
    engine::Engine e;
    e.app.screenWidth = 1280;
    e.app.screenHeight = 720;
    e.prefs.openInMemory();
    e.resources.setRoots({s.assets, POCKETPUTT_GENERATED_DIR});
    const auto scenes = bench::everyScene(e, s.assets);
    if (scenes.empty()) {
        std::fprintf(stderr, "soak: no scenes found under %s/games\n", s.assets.c_str());
        return 2;
    }
    std::mt19937 random(s.seed);
    double afterFirstLoad = 0, afterFirstRound = 0, highest = 0;
    std::int64_t n = 0;
    std::size_t visits = 0;
    while (n < s.frames) {
        bench::loadVisit(e, scenes, visits);
        if (visits == 0) afterFirstLoad = residentMb();
        for (int k = 0; k < s.framesPerVisit && n < s.frames; ++k, ++n) frame(e, random, n, s);
        ++visits;
        if (visits == scenes.size()) afterFirstRound = residentMb();
        if (visits >= scenes.size()) highest = std::max(highest, residentMb());
    }
    const double end = residentMb();
    const double baseline = afterFirstRound > 0 ? afterFirstRound : afterFirstLoad;
    std::printf("frames %lld, scenes %zu, visits %zu\n", static_cast<long long>(n), scenes.size(), visits);
    std::printf("resident MB: after the first load %.2f, after the first round %.2f, highest after it %.2f, at the end %.2f\n",
                afterFirstLoad, afterFirstRound, highest, end);
    std::printf("growth after the first round: %.2f MB (limit %.2f MB); log lines kept %zu, dropped %zu; sounds kept %zu, dropped %zu\n",
                std::max(highest, end) - baseline, s.limitMb, engine::log::lines().size(), engine::log::droppedLines(),
                e.audio.started().size(), e.audio.droppedSounds());
    return std::max(highest, end) - baseline <= s.limitMb ? 0 : 1;
}
