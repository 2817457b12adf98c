/*
 * Carries one run from the options to the exit code. runGame sets up the engine, starts a
 * platform, opens the replay and the recording, loads the first scene, and then loops: gather
 * input, settle the frame's duration, run the frame. The loop ends when RunEnd or the platform
 * says so, and the screenshot, dump and figures are written before the platform shuts down. Exit
 * codes are 1 for a platform that does not start, 2 for a replay, recording, build list or scene
 * choice that fails, 3 for a first scene that does not load, and 4 for a failed screenshot or
 * dump.
 */
#include "app/Game.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "app/AssetRoots.h"
#include "app/FrameStats.h"
#include "app/RunEnd.h"
#include "controls/AimTouches.h"
#include "controls/KeyboardTouches.h"
#include "engine/Dump.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Replay.h"
#include "platform/Platform.h"


namespace app {

namespace {

// An empty text means index 0, digits alone mean a build index, and anything else is a name, so a
// scene named only with digits cannot be chosen by its name. On false, error is filled in and
// index must not be used.
bool chooseStartScene(engine::Engine& e, const std::string& scene, int& index, std::string& error) {
    if (scene.empty()) {
        index = 0;
        return true;
    }
    if (std::all_of(scene.begin(), scene.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // A number too long for an int is no build index either.
        const std::from_chars_result read = std::from_chars(scene.data(), scene.data() + scene.size(), index);
        // Only digits get this far, so index cannot be negative and the upper bound is enough:
        // with 5 scenes, 4 passes and 5 does not.
        if (read.ec == std::errc() && index < e.scenes.count()) return true;
        error = "--scene " + scene + ": the build has " + std::to_string(e.scenes.count()) + " scenes";
        return false;
    }
    index = e.scenes.indexOf(scene);
    if (index >= 0) return true;
    error = "--scene \"" + scene + "\" is not in the build list of the game \"" + e.scenes.game() + "\"";
    return false;
}

// The frame's input: platform events with the aim's made-up finger (which a
// replay brings back as the touches it recorded), then the replay's, then the
// recorder; the keys' fingers come last, from the keys either gave.
void gatherInput(engine::Engine& e, platform::Platform& p, const engine::Replay* replay, engine::Recorder* rec,
                 controls::AimTouches& aim, bool& open) {
    // Input is gathered for the frame about to run, one past the current count. runGame uses the
    // same number for the durations, so touches, keys and durations of a frame share it in the
    // recording.
    const std::int64_t frame = e.time.frameCount + 1;
    e.input.beginFrame();
    open = p.pollEvents(e);
    if (replay) replay->apply(frame, e.input);
    else aim.addTouches(e);
    // Recording has to come before addKeyboardTouches. The keys are recorded themselves and make
    // their touches again on playback; recorded after that call, those touches would come in
    // twice.
    if (rec && rec->isOpen()) {
        for (const engine::Touch& t : e.input.touches())
            if (t.phase != engine::TouchPhase::Stationary) rec->touch(frame, t);
        for (int k = 0; k < int(engine::Key::Count); ++k) {
            if (e.input.keyDown(engine::Key(k))) rec->key(frame, engine::Key(k), true);
            if (e.input.keyUp(engine::Key(k))) rec->key(frame, engine::Key(k), false);
        }
        // A press and release within one frame replay in that order.
        if (e.input.mouseButtonDown(1)) rec->mouse(frame, 1, true);
        if (e.input.mouseButtonUp(1)) rec->mouse(frame, 1, false);
    }
    controls::addKeyboardTouches(e);
    e.input.endFrame(float(e.app.screenHeight));
}

}  // namespace

int runGame(const Options& o) {
    // The sink is set before the engine is built, so that lines logged during its construction
    // already go there. Headless runs log to stderr, windowed ones to stdout.
    if (o.headless) engine::log::setSink(engine::log::stderrSink);
    else engine::log::setSink([](const engine::LogLine& l) { std::printf("[%s] %s\n", engine::log::levelName(l.level), l.text.c_str()); });

    engine::Engine e;
    engine::random::seed(o.seed);
    e.app.debugView = o.debugView;
    const AssetRoots roots = findAssetRoots(runningExecutable());
    // --assets replaces the assets folder alone; the generated files still come from the folder
    // that was found.
    e.resources.setRoots({o.assetsDir.empty() ? roots.assets : std::filesystem::path(o.assetsDir), roots.generated});
    e.prefs.open(o.prefsPath.empty() ? engine::Prefs::defaultPath() : std::filesystem::path(o.prefsPath));

    std::unique_ptr<platform::Platform> plat = o.headless ? platform::makeHeadlessPlatform() : platform::makeWindowPlatform();
    platform::PlatformOptions po;
    po.width = o.width;
    po.height = o.height;
    po.sizeGiven = o.sizeGiven;
    po.fullscreen = o.fullscreen;
    // Scripted and recorded runs come out the same whatever the desktop does:
    // a replay has no hold in it to play back.
    po.holdWhenAway = !o.frames && o.replayFile.empty() && o.recordFile.empty();
    po.fixedDt = o.dt.value_or(1.0f / 60.0f);
    po.msaaSamples = o.msaa < 0 ? platform::PlatformOptions::kSamplesByDriver : o.msaa;
    // A run with a frame limit does not wait for the display's refresh.
    po.vsync = !o.frames.has_value();
    // The platform has to know before it starts, because the screenshot is asked for only after
    // the loop.
    po.keepFrames = !o.screenshotFile.empty();
    std::string error;
    if (!plat->start(e, po, error)) {
        std::fprintf(stderr, "pocketputt: %s\n", error.c_str());
        return 1;
    }

    engine::Replay replay;
    if (!o.replayFile.empty() && !replay.load(o.replayFile, error)) {
        std::fprintf(stderr, "pocketputt: %s\n", error.c_str());
        return 2;
    }
    engine::Recorder recorder;
    if (!o.recordFile.empty() && !recorder.open(o.recordFile, error)) {
        std::fprintf(stderr, "pocketputt: %s\n", error.c_str());
        return 2;
    }

    int start = 0;
    if (!e.scenes.loadBuildList(o.game, error) || !chooseStartScene(e, o.scene, start, error)) {
        std::fprintf(stderr, "pocketputt: %s\n", error.c_str());
        return 2;
    }
    if (!e.loadSceneNow(start)) {
        std::fprintf(stderr, "pocketputt: %s\n", e.lastLoadError().c_str());
        // The dump is still written when the first scene fails to load. Its own result is ignored,
        // since the run already ends with 3.
        if (!o.dumpFile.empty()) engine::writeDump(e, o.dumpFile, error);
        return 3;
    }

    // Only when asked: the figures cost a little every frame.
    std::optional<FrameStats> stats;
    if (o.stats) stats.emplace();
    // A replay's end counts for headless runs alone. In the window the game plays on after the
    // replay's last line, until the player quits, a stop signal comes or --frames runs out.
    RunEnd end(o.frames, o.headless && !o.replayFile.empty() ? std::optional(replay.lastFrame()) : std::nullopt);
    catchStopSignals();
    controls::AimTouches aim;
    bool open = true;
    while (open && !end.reached(e)) {
        gatherInput(e, *plat, o.replayFile.empty() ? nullptr : &replay, &recorder, aim, open);
        // A close noticed while polling ends the run here, before another frame is run.
        if (!open) break;
        float dt = plat->frameDuration();
        // The later source wins: the platform's duration, then --dt, then the one the replay gives
        // for this frame. The recorder notes the final choice, so a playback steps by the same
        // amounts.
        if (o.dt) dt = *o.dt;
        if (auto scripted = replay.dtFor(e.time.frameCount + 1)) dt = *scripted;
        if (recorder.isOpen()) recorder.frameDuration(e.time.frameCount + 1, dt);
        e.runFrame(dt, plat->presenter());
        if (stats) stats->add(e.lastFrameTiming());
    }

    int code = 0;
    // This needs the platform still running. A failure sets the exit code but does not keep the
    // recording from being closed or the dump and figures from being written.
    if (!o.screenshotFile.empty() && !plat->screenshot(o.screenshotFile, error)) {
        std::fprintf(stderr, "pocketputt: %s\n", error.c_str());
        code = 4;
    }
    recorder.close();
    if (!o.dumpFile.empty() && !engine::writeDump(e, o.dumpFile, error)) {
        std::fprintf(stderr, "pocketputt: %s\n", error.c_str());
        code = 4;
    }
    if (stats) std::cout << stats->report(e.time.frameCount);
    plat->shutdown();
    return code;
}

}  // namespace app
