// Frame times of the real window under whatever GL the machine has (the
// software rasteriser under Xvfb): a level's frames against empty frames
// (clear and present only) at the same size and multisampling, and the heap
// allocations of a running frame. See bench/README.md.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Replay.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPresenter.h"

namespace {

struct Setup {
    std::string assets = POCKETPUTT_BENCH_SCENES;
    std::string game = "render";
    std::string scene = "RenderTest";
    int width = 1280, height = 720, msaa = 4;
    int warmup = 60;  // frames before measuring; with a replay, a whole run of it first
    int frames = 0;   // fixed frame count per benchmark; 0 runs each for at least 3 s
    std::string replay;   // input script played over the level's frames
    bool debugView = false;   // the editor markers drawn over the view
};

struct Figures {
    double medianMs = 0, p99Ms = 0;
    double frameAllocations = 0, renderAllocations = 0;   // per frame
    double cpuMs = 0;   // CPU time of all the process's threads (the rasteriser's too) per frame
};

Setup setup;
std::unique_ptr<engine::Engine> game;
std::unique_ptr<platform::Platform> window;
platform::SdlPresenter* presenter = nullptr;
engine::Replay replay;
std::int64_t replayStart = 0;   // the replay's frame 1 is the frame after this one
Figures levelFigures, emptyFigures;

// Lets the drawing part of a frame be counted on its own.
class CountingPresenter : public engine::Presenter {
public:
    void renderScene() override { counted([] { presenter->renderScene(); }); }
    void renderGui() override { counted([] { presenter->renderGui(); }); }
    void showDrawnFrame() override { counted([] { presenter->showDrawnFrame(); }); }
    std::uint64_t allocations = 0;

private:
    template <class F>
    void counted(F draw) {
        const std::uint64_t before = bench::allocationsSoFar();
        draw();
        allocations += bench::allocationsSoFar() - before;
    }
} countingPresenter;

void pollInput() {
    game->input.beginFrame();
    window->pollEvents(*game);
    replay.apply(game->time.frameCount + 1 - replayStart, game->input);
    game->input.endFrame(float(game->app.screenHeight));
}

Figures figuresOf(std::vector<double> ms) {
    Figures f;
    if (ms.empty()) return f;
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms[ms.size() / 2];
    f.p99Ms = ms[std::min(ms.size() - 1, std::size_t(double(ms.size()) * 0.99))];
    return f;
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

template <class Frame>
Figures measureFrames(benchmark::State& state, Frame frame) {
    std::vector<double> ms;
    ms.reserve(100000);
    std::uint64_t frames = 0;
    countingPresenter.allocations = 0;
    bench::startCountingAllocations();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        ++frames;
    }
    const double cpuSeconds = processCpuSeconds() - cpuBefore;
    const std::uint64_t all = bench::stopCountingAllocations();
    Figures f = figuresOf(std::move(ms));
    f.cpuMs = frames ? cpuSeconds * 1000.0 / double(frames) : 0;
    // The vector of timings reserved its room before counting started.
    f.frameAllocations = frames ? double(all) / double(frames) : 0;
    f.renderAllocations = frames ? double(countingPresenter.allocations) / double(frames) : 0;
    state.counters["median_ms"] = f.medianMs;
    state.counters["p99_ms"] = f.p99Ms;
    state.counters["cpu_ms"] = f.cpuMs;
    state.counters["allocs_per_frame"] = f.frameAllocations;
    state.counters["render_allocs_per_frame"] = f.renderAllocations;
    return f;
}

void levelFrame(benchmark::State& state) {
    levelFigures = measureFrames(state, [] {
        pollInput();
        game->runFrame(1.0f / 60.0f, &countingPresenter);
    });
}

void emptyFrame(benchmark::State& state) {
    emptyFigures = measureFrames(state, [] {
        pollInput();
        presenter->presentEmptyFrame();
    });
}

// Frames after a replay's last line: the ball's run, the cup, the screen after.
constexpr int kReplayTail = 240;

void runFrames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) {
        pollInput();
        game->runFrame(1.0f / 60.0f, &countingPresenter);
    }
}

bool open(std::string& error) {
    engine::log::setSink([](const engine::LogLine& l) {
        if (l.level != engine::LogLevel::Info) std::fprintf(stderr, "[%s] %s\n", engine::log::levelName(l.level), l.text.c_str());
    });
    if (!setup.replay.empty() && !replay.load(setup.replay, error)) return false;
    game = std::make_unique<engine::Engine>();
    game->resources.setRoots({setup.assets, POCKETPUTT_GENERATED_DIR});
    game->prefs.openInMemory();
    game->app.debugView = setup.debugView;
    window = platform::makeWindowPlatform();
    platform::PlatformOptions o;
    o.width = setup.width;
    o.height = setup.height;
    o.msaaSamples = setup.msaa;
    o.vsync = false;
    if (!window->start(*game, o, error)) return false;
    presenter = dynamic_cast<platform::SdlPresenter*>(window->presenter());
    if (!presenter) {
        error = "the window platform has no SDL presenter";
        return false;
    }
    if (!game->scenes.loadBuildList(setup.game, error)) return false;
    if (!game->loadSceneNow(setup.scene)) {
        error = game->lastLoadError();
        return false;
    }
    // Caches (meshes, textures, glyph atlases, the driver's compiled shader
    // states) fill during the warm-up. With a replay, the warm-up plays it
    // through once and the scene starts afresh for the measured run, so every
    // picture and state the run shows has been drawn before.
    const std::int64_t warmupFrames = replay.lastFrame() > 0 ? replay.lastFrame() + kReplayTail : setup.warmup;
    runFrames(warmupFrames);
    if (replay.lastFrame() > 0) {
        if (!game->loadSceneNow(setup.scene)) {
            error = game->lastLoadError();
            return false;
        }
        replayStart = game->time.frameCount;
        // The level's first frame builds it and uploads its meshes: setting
        // up, not running.
        runFrames(1);
    }
    return true;
}

// Our own flags come first; the rest go to Google Benchmark.
void readFlags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        auto value = [&](const char* flag) -> const char* {
            const std::size_t n = std::strlen(flag);
            return std::strncmp(argv[i], flag, n) == 0 && argv[i][n] == '=' ? argv[i] + n + 1 : nullptr;
        };
        const char* v = nullptr;
        if ((v = value("--scene"))) setup.scene = v;
        else if ((v = value("--game"))) setup.game = v;
        else if ((v = value("--assets"))) setup.assets = v;
        else if ((v = value("--msaa"))) setup.msaa = std::atoi(v);
        else if ((v = value("--size"))) std::sscanf(v, "%dx%d", &setup.width, &setup.height);
        else if ((v = value("--frames"))) setup.frames = std::atoi(v);
        else if ((v = value("--replay"))) setup.replay = v;
        else if (std::strcmp(argv[i], "--debug-view") == 0) setup.debugView = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
    readFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::string error;
    if (!open(error)) {
        std::fprintf(stderr, "pocketputt_bench: %s\n", error.c_str());
        return 1;
    }
    const std::string size = std::to_string(setup.width) + "x" + std::to_string(setup.height);
    for (auto* b : {benchmark::RegisterBenchmark(("LevelFrame/" + setup.scene + "/" + size).c_str(), levelFrame),
                    benchmark::RegisterBenchmark(("EmptyFrame/" + size).c_str(), emptyFrame)}) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (setup.frames > 0) b->Iterations(setup.frames);
        else if (replay.lastFrame() > 0) b->Iterations(replay.lastFrame() + kReplayTail);
        else b->MinTime(3.0);
    }
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nscene \"%s\" at %s, %d samples\n", setup.scene.c_str(), size.c_str(), presenter->samples());
    std::printf("%-12s %10s %10s %10s %16s %18s\n", "frame", "median_ms", "p99_ms", "cpu_ms", "allocs/frame", "render allocs/frame");
    for (const auto& [name, f] : {std::pair{"level", levelFigures}, std::pair{"empty", emptyFigures}})
        std::printf("%-12s %10.3f %10.3f %10.2f %16.2f %18.2f\n", name, f.medianMs, f.p99Ms, f.cpuMs, f.frameAllocations, f.renderAllocations);
    if (emptyFigures.medianMs > 0)
        std::printf("level / empty: median %.2f, p99 %.2f\n", levelFigures.medianMs / emptyFigures.medianMs, levelFigures.p99Ms / emptyFigures.p99Ms);
    window->shutdown();
    window.reset();
    game.reset();
    benchmark::Shutdown();
    return 0;
}
