// Frame times of the real window under whatever GL the machine has (the
// software rasteriser under Xvfb): a level's frames against empty frames
// (clear and present only) at the same size and multisampling, and the heap
// allocations of a running frame. See bench/README.md.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/JsonFile.h"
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
    bool holes = false;       // a row for each scene of the build list instead
    bool scale = false;       // Level 3 with more objects and lights instead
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

// Times frames one by one, with their CPU time and heap allocations.
class FrameRecorder {
public:
    FrameRecorder() {
        ms_.clear();
        // Room reserved before counting starts.
        ms_.reserve(100000);
        countingPresenter.allocations = 0;
        bench::startCountingAllocations();
        cpuBefore_ = processCpuSeconds();
    }
    // Runs one frame and returns its wall time in seconds.
    template <class Frame>
    double time(Frame frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ms_.push_back(seconds * 1000.0);
        return seconds;
    }
    Figures finish() {
        const double cpuSeconds = processCpuSeconds() - cpuBefore_;
        const std::uint64_t all = bench::stopCountingAllocations();
        const double frames = double(ms_.size());
        Figures f = figuresOf(ms_);
        if (frames > 0) {
            f.cpuMs = cpuSeconds * 1000.0 / frames;
            f.frameAllocations = double(all) / frames;
            f.renderAllocations = double(countingPresenter.allocations) / frames;
        }
        return f;
    }

private:
    static inline std::vector<double> ms_;
    double cpuBefore_ = 0;
};

template <class Frame>
Figures measureFrames(benchmark::State& state, Frame frame) {
    FrameRecorder recorder;
    for (auto _ : state) state.SetIterationTime(recorder.time(frame));
    Figures f = recorder.finish();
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
    return game->scenes.loadBuildList(setup.game, error);
}

bool warmUpScene(std::string& error) {
    if (!setup.replay.empty() && !replay.load(setup.replay, error)) return false;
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

// ---- A row for each scene of the build list ------------------------------

// Load work above this is a hitch a player sees between holes.
constexpr double kLoadBudgetMs = 150;
constexpr int kStandingFrames = 240;   // frames of a scene measured without a script

struct SceneRow {
    std::string name;
    double loadMs = 0, reloadMs = 0;   // the first load in this run, and a later one
    Figures frames;
};

// A scene's load, as a player waits for it: reading and building the scene,
// and its first frame, which uploads its meshes and textures.
double loadMs(const std::string& scene) {
    const auto start = std::chrono::steady_clock::now();
    if (!game->loadSceneNow(scene)) return -1;
    replayStart = game->time.frameCount;
    runFrames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::int64_t measuredFrames(std::int64_t natural) { return setup.frames > 0 ? std::min<std::int64_t>(setup.frames, natural) : natural; }

Figures timeRunningFrames(std::int64_t n) {
    FrameRecorder recorder;
    for (std::int64_t i = 0; i < n; ++i)
        recorder.time([] {
            pollInput();
            game->runFrame(1.0f / 60.0f, &countingPresenter);
        });
    return recorder.finish();
}

// A hole plays its clearing script (tests/data/holes) where it has one: a
// warm-up run of it, a fresh load, and the measured run. Other scenes stand
// as they open.
std::optional<SceneRow> holeRow(const std::string& scene, std::string& error) {
    SceneRow row{scene};
    replay = engine::Replay{};
    const std::filesystem::path script = std::filesystem::path(POCKETPUTT_HOLE_REPLAYS) / (scene + ".replay");
    if (std::filesystem::exists(script) && !replay.load(script, error)) return std::nullopt;
    row.loadMs = loadMs(scene);
    if (row.loadMs < 0) {
        error = game->lastLoadError();
        return std::nullopt;
    }
    const std::int64_t length = replay.lastFrame() > 0 ? measuredFrames(replay.lastFrame() + kReplayTail) : measuredFrames(kStandingFrames);
    runFrames(replay.lastFrame() > 0 ? length : measuredFrames(setup.warmup));
    row.reloadMs = loadMs(scene);
    row.frames = timeRunningFrames(length);
    return row;
}

// The store: the main menu, "Store" tapped, the camera's glide to the skins
// over, then the store standing.
std::optional<SceneRow> storeRow(std::string& error) {
    const std::string size = std::to_string(setup.width) + "x" + std::to_string(setup.height);
    const std::filesystem::path script = std::filesystem::path(POCKETPUTT_SCREENSHOT_REPLAYS) / ("Store-" + size + ".replay");
    if (!std::filesystem::exists(script)) return std::nullopt;   // its taps are for the screen sizes shown there
    replay = engine::Replay{};
    if (!replay.load(script, error)) return std::nullopt;
    SceneRow row{"store"};
    row.loadMs = row.reloadMs = loadMs("MainMenu");
    runFrames(replay.lastFrame() + 120);
    row.frames = timeRunningFrames(measuredFrames(kStandingFrames));
    return row;
}

Figures emptyRow() {
    FrameRecorder recorder;
    for (std::int64_t i = 0, n = measuredFrames(kStandingFrames); i < n; ++i)
        recorder.time([] {
            pollInput();
            presenter->presentEmptyFrame();
        });
    return recorder.finish();
}

int runSceneRows() {
    std::vector<SceneRow> rows;
    std::string error;
    // Build index 0 only hands over to the main menu.
    const std::vector<std::string>& names = game->scenes.names();
    for (std::size_t i = 1; i < names.size(); ++i) {
        std::optional<SceneRow> row = holeRow(names[i], error);
        if (!row) {
            std::fprintf(stderr, "pocketputt_bench: %s: %s\n", names[i].c_str(), error.c_str());
            return 1;
        }
        rows.push_back(*row);
        if (names[i] == "MainMenu")
            if (std::optional<SceneRow> store = storeRow(error)) rows.push_back(*store);
    }
    const Figures empty = emptyRow();
    std::printf("\nbuild list \"%s\" at %dx%d, %d samples; load: the first in this run and a later one\n", setup.game.c_str(),
                setup.width, setup.height, presenter->samples());
    std::printf("%-14s %9s %9s %10s %9s %9s %13s %8s\n", "scene", "load_ms", "reload_ms", "median_ms", "p99_ms", "cpu_ms",
                "allocs/frame", "/empty");
    for (const SceneRow& r : rows)
        std::printf("%-14s %9.1f %9.1f %10.3f %9.3f %9.2f %13.2f %8.2f%s\n", r.name.c_str(), r.loadMs, r.reloadMs, r.frames.medianMs,
                    r.frames.p99Ms, r.frames.cpuMs, r.frames.frameAllocations, empty.medianMs > 0 ? r.frames.medianMs / empty.medianMs : 0,
                    r.loadMs > kLoadBudgetMs ? "  (load over 150 ms)" : "");
    std::printf("%-14s %9s %9s %10.3f %9.3f %9.2f %13.2f\n", "empty frame", "", "", empty.medianMs, empty.p99Ms, empty.cpuMs,
                empty.frameAllocations);
    return 0;
}

// ---- Scale: Level 3 with more objects -------------------------------------

constexpr const char* kScaleBase = "Level 3";
constexpr int kScaleLights = 20;

// Level 3's own scene with filler props added around its course, each drawn
// and with a static collider, like the course's own walls; the lights are
// point lights among them.
engine::Json scaledScene(const engine::Json& level, int fillers, int lights) {
    engine::Json scene = level;
    engine::Json& objects = scene["objects"];
    const auto at = [](int i, float height) {
        // Rings around the course, wider as they fill.
        const float angle = float(i) * 2.39996f;
        const float radius = 14.0f + 0.08f * float(i);
        return engine::Json::array({std::cos(angle) * radius, height, 8.0f + std::sin(angle) * radius});
    };
    for (int i = 0; i < fillers; ++i)
        objects.push_back({{"name", "Filler " + std::to_string(i)},
                           {"position", at(i, -0.3f)},
                           {"scale", {0.5, 0.6, 0.5}},
                           {"components",
                            {{{"type", "MeshFilter"}, {"mesh", "Cylinder"}},
                             {{"type", "BoxCollider"}},
                             {{"type", "MeshRenderer"}, {"materials", {{{"name", "Filler"}, {"color", "#8a7358"}}}}}}}});
    for (int i = 0; i < lights; ++i)
        objects.push_back({{"name", "Filler Light " + std::to_string(i)},
                           {"position", at(i * 7, 1.5f)},
                           {"components", {{{"type", "Light"}, {"lightType", "point"}, {"color", {1, 0.8, 0.6, 1}}, {"intensity", 1.0}, {"range", 6.0}}}}});
    return scene;
}

struct LoadTimes {
    double buildMs = 0;   // reading and building the scene
    double totalMs = 0;   // and its first frame, which builds the course and uploads meshes
};

// A scene text's load as a player waits for it: the quickest of five loads
// after a first that fills the caches, as the machine is shared.
std::optional<LoadTimes> loadText(const std::string& text, int buildIndex) {
    LoadTimes best{1e9, 1e9};
    for (int round = 0; round < 6; ++round) {
        const auto start = std::chrono::steady_clock::now();
        if (!game->loadSceneText(text, kScaleBase, buildIndex)) return std::nullopt;
        const auto built = std::chrono::steady_clock::now();
        replayStart = game->time.frameCount;
        runFrames(1);
        const auto end = std::chrono::steady_clock::now();
        if (round == 0) continue;
        best.buildMs = std::min(best.buildMs, std::chrono::duration<double, std::milli>(built - start).count());
        best.totalMs = std::min(best.totalMs, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

int runScaleRows() {
    std::string error;
    const std::optional<engine::Json> level = engine::readJsonFile(game->resources.locate("scenes", std::string(kScaleBase) + ".json"), error);
    if (!level) {
        std::fprintf(stderr, "pocketputt_bench: %s\n", error.c_str());
        return 1;
    }
    const int buildIndex = game->scenes.indexOf(kScaleBase);
    replay = engine::Replay{};
    // Level 3's own objects once it stands (its course is built by its first frame).
    if (!loadText(level->dump(), buildIndex)) {
        std::fprintf(stderr, "pocketputt_bench: %s\n", game->lastLoadError().c_str());
        return 1;
    }
    const int base = int(game->objects.all().size());
    std::printf("\n%s at %dx%d, %d samples: %d objects once it stands\n", kScaleBase, setup.width, setup.height, presenter->samples(), base);
    // Linear growth shows as a steady cost of each object added to 1x.
    std::printf("%-22s %8s %9s %16s %9s %16s\n", "load", "objects", "build_ms", "us/added object", "load_ms", "us/added object");
    LoadTimes oneLoad;
    for (int times : {1, 2, 5, 10}) {
        const std::optional<LoadTimes> t = loadText(scaledScene(*level, (times - 1) * base, 0).dump(), buildIndex);
        if (!t) return 1;
        const int objects = int(game->objects.all().size());
        if (times == 1) oneLoad = *t;
        const auto perAdded = [&](double ms, double oneMs) { return times == 1 ? 0.0 : (ms - oneMs) * 1000.0 / (objects - base); };
        std::printf("%-22s %8d %9.2f %16.1f %9.2f %16.1f\n", (std::to_string(times) + "x objects").c_str(), objects, t->buildMs,
                    perAdded(t->buildMs, oneLoad.buildMs), t->totalMs, perAdded(t->totalMs, oneLoad.totalMs));
    }
    std::printf("%-22s %10s %9s %9s %8s\n", "frames", "median_ms", "p99_ms", "cpu_ms", "/1x");
    Figures one;
    for (int times : {1, 10}) {
        const int lights = times == 1 ? 0 : kScaleLights;
        if (!loadText(scaledScene(*level, (times - 1) * base, lights).dump(), buildIndex)) return 1;
        runFrames(measuredFrames(setup.warmup));
        const Figures f = timeRunningFrames(measuredFrames(kStandingFrames));
        if (times == 1) one = f;
        const std::string label = times == 1 ? std::string(kScaleBase) : "10x objects, 20 lights";
        std::printf("%-22s %10.3f %9.3f %9.2f %8.2f\n", label.c_str(), f.medianMs, f.p99Ms, f.cpuMs, one.medianMs > 0 ? f.medianMs / one.medianMs : 0);
    }
    return 0;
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
        else if (std::strcmp(argv[i], "--holes") == 0) setup.holes = true;
        else if (std::strcmp(argv[i], "--scale") == 0) setup.scale = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
    readFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::string error;
    if (!open(error) || (!setup.holes && !setup.scale && !warmUpScene(error))) {
        std::fprintf(stderr, "pocketputt_bench: %s\n", error.c_str());
        return 1;
    }
    if (setup.holes || setup.scale) {
        const int code = setup.holes ? runSceneRows() : runScaleRows();
        window->shutdown();
        return code;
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
