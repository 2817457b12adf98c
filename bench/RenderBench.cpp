// Frame times of the real window under whatever GL the machine has (the
// software rasteriser under Xvfb): a level's frames against empty frames
// (clear and present only) at the same size and multisampling, and the heap
// allocations of a running frame. See bench/README.md.
#include <benchmark/benchmark.h>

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
#include "platform/Platform.h"
#include "platform/sdl/SdlPresenter.h"

namespace {

struct Setup {
    std::string assets = POCKETPUTT_BENCH_SCENES;
    std::string game = "render";
    std::string scene = "RenderTest";
    int width = 1280, height = 720, msaa = 4;
    int warmup = 60;
    int frames = 0;   // fixed frame count per benchmark; 0 runs each for at least 3 s
};

struct Figures {
    double medianMs = 0, p99Ms = 0;
    double frameAllocations = 0, renderAllocations = 0;   // per frame
};

Setup setup;
std::unique_ptr<engine::Engine> game;
std::unique_ptr<platform::Platform> window;
platform::SdlPresenter* presenter = nullptr;
Figures levelFigures, emptyFigures;

// Lets the drawing part of a frame be counted on its own.
class CountingPresenter : public engine::Presenter {
public:
    void renderScene() override { counted([] { presenter->renderScene(); }); }
    void renderGui() override { counted([] { presenter->renderGui(); }); }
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

template <class Frame>
Figures measureFrames(benchmark::State& state, Frame frame) {
    std::vector<double> ms;
    ms.reserve(100000);
    std::uint64_t frames = 0;
    countingPresenter.allocations = 0;
    bench::startCountingAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        ++frames;
    }
    const std::uint64_t all = bench::stopCountingAllocations();
    Figures f = figuresOf(std::move(ms));
    // The vector of timings reserved its room before counting started.
    f.frameAllocations = frames ? double(all) / double(frames) : 0;
    f.renderAllocations = frames ? double(countingPresenter.allocations) / double(frames) : 0;
    state.counters["median_ms"] = f.medianMs;
    state.counters["p99_ms"] = f.p99Ms;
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

bool open(std::string& error) {
    engine::log::setSink([](const engine::LogLine& l) {
        if (l.level != engine::LogLevel::Info) std::fprintf(stderr, "[%s] %s\n", engine::log::levelName(l.level), l.text.c_str());
    });
    game = std::make_unique<engine::Engine>();
    game->resources.setRoots({setup.assets, POCKETPUTT_GENERATED_DIR});
    game->prefs.openInMemory();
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
    // Caches (meshes, textures, glyph atlases) fill during the warm-up.
    for (int i = 0; i < setup.warmup; ++i) {
        pollInput();
        game->runFrame(1.0f / 60.0f, &countingPresenter);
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
        else b->MinTime(3.0);
    }
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nscene \"%s\" at %s, %d samples\n", setup.scene.c_str(), size.c_str(), presenter->samples());
    std::printf("%-12s %10s %10s %16s %18s\n", "frame", "median_ms", "p99_ms", "allocs/frame", "render allocs/frame");
    std::printf("%-12s %10.3f %10.3f %16.2f %18.2f\n", "level", levelFigures.medianMs, levelFigures.p99Ms, levelFigures.frameAllocations, levelFigures.renderAllocations);
    std::printf("%-12s %10.3f %10.3f %16.2f %18.2f\n", "empty", emptyFigures.medianMs, emptyFigures.p99Ms, emptyFigures.frameAllocations, emptyFigures.renderAllocations);
    if (emptyFigures.medianMs > 0)
        std::printf("level / empty: median %.2f, p99 %.2f\n", levelFigures.medianMs / emptyFigures.medianMs, levelFigures.p99Ms / emptyFigures.p99Ms);
    window->shutdown();
    window.reset();
    game.reset();
    benchmark::Shutdown();
    return 0;
}
