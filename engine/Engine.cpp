/*
 * Runs the game one frame at a time and swaps scenes between frames. The clock moves first because
 * the later phases read it. Each behaviour phase then walks one shared list, refilled only when
 * the set of behaviours has changed. Since the phases share that list, a callback must not load a
 * scene directly: building one refills the list under the loop. Scene changes asked for through
 * the pending request wait until the phases are over. Engines can nest, the newest being the
 * current one.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"

namespace engine {

namespace {
// Each engine remembers the one before it, so live engines form a stack and must be destroyed in
// the reverse order of their making.
Engine* g_engine = nullptr;
using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
}  // namespace

// The old pointer is saved before the body replaces it. The members are already built by then, so
// a member's constructor that asked for the current engine would get the outer one.
Engine::Engine() : previous_(g_engine) {
    g_engine = this;
    objects.makeCurrent();
    scratch_.reserve(512);
}

// Both clears run while g_engine still points here, so code they set off that calls current()
// reaches this engine and not the outer one.
Engine::~Engine() {
    tasks.clear();
    objects.clearAll();
    g_engine = previous_;
    if (previous_) previous_->objects.makeCurrent();
}

Engine& Engine::current() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

// The address is recorded even when no opener is set, so a run that opens nothing can still tell
// what was asked for.
void App::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    if (urlOpener) urlOpener(url);
}

void Behaviour::startTask(Task task) { engine().tasks.start(gameObject().ref(), serial(), std::move(task)); }

// ---- scenes ---------------------------------------------------------------------
bool Engine::buildScene(const std::filesystem::path& file, const std::string& name, int index) {
    // Used in error messages: the file's name, or the scene's name when no file was found.
    const std::string label = file.empty() ? name : file.filename().string();
    lastLoadError_.clear();
    // The old scene goes before the new file is read, so a failed load does not bring it back.
    objects.clearScene();
    // A scene starts its own clock and physics steps, so it plays the same
    // whichever scenes came before it and however long they took.
    physics.clear();
    time.timeSinceLevelLoad = 0;
    fixedAccumulator_ = 0;
    // Set before the build, because Awake runs during it and may ask which scene is active.
    scenes.setActive(index, name);
    std::optional<Json> scene;
    if (file.empty()) lastLoadError_ = "scene \"" + name + "\": no scene file (looked for scenes/" + name + ".json)";
    else scene = readJsonFile(file, label, lastLoadError_);
    return buildScene(scene, label, index);
}

// An empty `scene` means the caller has already put the reason in lastLoadError_; otherwise the
// builder fills it in. Either way the error is logged here, once. The engine:: prefix is needed
// because this member hides the free function of the same name.
bool Engine::buildScene(const std::optional<Json>& scene, const std::string& label, int index) {
    if (!scene || !engine::buildScene(objects, *scene, label, lastLoadError_)) {
        log::error(lastLoadError_);
        return false;
    }
    collectBehaviours();
    // Nothing checks started_ here, so a behaviour new with the scene hears of the level before
    // its Start.
    for (Behaviour* b : scratch_) b->OnLevelLoaded(index);
    return true;
}

bool Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes.count()) {
        lastLoadError_ = "no scene at build index " + std::to_string(buildIndex);
        log::error(lastLoadError_);
        return false;
    }
    return loadSceneNow(scenes.names()[std::size_t(buildIndex)]);
}

bool Engine::loadSceneNow(const std::string& name) {
    const int index = scenes.indexOf(name);
    // An empty path is not an error yet; buildScene turns it into the message that names the place
    // searched.
    return buildScene(resources.locate("scenes", name + ".json"), name, index);
}

bool Engine::loadSceneFile(const std::filesystem::path& file, const std::string& name, int buildIndex) {
    return buildScene(file, name, buildIndex);
}

bool Engine::loadSceneText(std::string_view text, const std::string& name, int buildIndex) {
    lastLoadError_.clear();
    objects.clearScene();
    scenes.setActive(buildIndex, name);
    return buildScene(parseJson(text, name, lastLoadError_), name, buildIndex);
}

// ---- the frame ------------------------------------------------------------------
void Engine::collectBehaviours() {
    // Four or five times a frame, and the set seldom changes within a frame.
    const std::uint64_t version = objects.behaviourSetVersion();
    // Holds only while every change to what the loop below tests (active, enabled, removed,
    // awoken) also changes the version. A new condition in the loop needs the same, or phases
    // would run on a stale list.
    if (version == collectedAt_) return;
    collectedAt_ = version;
    scratch_.clear();
    for (GameObject* o : objects.all()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* b = c->asBehaviour(); b && b->enabled() && !b->isRemoved() && b->awoken())
                scratch_.push_back(b);
    }
}

// Real time is capped first and scaled afterwards. With a cap of 0.1 and a timeScale of 2, a 0.5 s
// frame gives an unscaledDeltaTime of 0.5 but a deltaTime of 0.2. A negative input counts as 0, so
// no clock runs backwards.
void Engine::advanceClock(float realDt) {
    realDt = std::max(0.0f, realDt);
    time.unscaledDeltaTime = realDt;
    time.realtimeSinceStartup += realDt;
    // Holding stops game time without touching timeScale, so the game's own speed is still there
    // on release.
    const float speed = time.held ? 0.0f : std::max(0.0f, time.timeScale);
    time.deltaTime = std::min(realDt, time.maximumDeltaTime) * speed;
    time.time += time.deltaTime;
    time.timeSinceLevelLoad += time.deltaTime;
    ++time.frameCount;
}

// Collects afresh each round to pick up what the last round made, and stops at the first round
// that starts nothing. The bound ends a chain in which each Start makes another behaviour; what is
// left over starts next frame.
void Engine::runStarts() {
    // Behaviours made by a Start (the start marker's clones) start in the same frame.
    for (int round = 0; round < 8; ++round) {
        collectBehaviours();
        bool any = false;
        for (Behaviour* b : scratch_)
            if (!b->started_ && b->isActiveAndEnabled() && !b->isRemoved()) {
                b->started_ = true;
                b->Start();
                any = true;
            }
        if (!any) break;
    }
}

void Engine::runFixedSteps() {
    // Time short of a whole step is carried to the next frame. With steps of 0.02 and 0.05
    // gathered, two steps run, covering 0.02/0.05 = 0.4 and then 0.02/0.03 = 0.67 of the time
    // left, and 0.01 stays.
    fixedAccumulator_ += time.deltaTime;
    // A small tolerance keeps 1/60 s frames from drifting past a step boundary.
    int steps = 0;
    time.inFixedStep = true;
    while (fixedAccumulator_ + 1e-9 >= time.fixedDeltaTime && steps < time.maxFixedStepsPerFrame) {
        // Kinematic bodies reach their transforms at the frame's time: each
        // step covers its share of the time left until then.
        physics.step(time.fixedDeltaTime, float(time.fixedDeltaTime / fixedAccumulator_));
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
    }
    time.inFixedStep = false;
    // Steps beyond the bound are dropped rather than piled onto later frames.
    if (steps == time.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, double(time.fixedDeltaTime));
}

void Engine::runUpdates(bool late) {
    collectBehaviours();
    for (Behaviour* b : scratch_) {
        // Tested again for each behaviour, because an earlier callback in this loop may have
        // changed the answer since the list was taken.
        if (b->isRemoved() || !b->isActiveAndEnabled() || !b->started_) continue;
        if (late) b->LateUpdate();
        else b->Update();
    }
}

// Markers follow the frame's last moves, so they stand where the scene is drawn.
// Without the debug view nothing is called and nothing is drawn.
void Engine::runDrawGizmos() {
    // Switching the debug view off drops the last frame's markers here.
    if (!app.debugView) {
        if (!gizmos.empty()) gizmos.clear();
        return;
    }
    gizmos.clear();
    collectBehaviours();
    for (Behaviour* b : scratch_) {
        if (b->isRemoved() || !b->isActiveAndEnabled() || !b->started_) continue;
        gizmos.color = Color::white();
        b->OnDrawGizmos();
    }
}

void Engine::runPreRender() {
    collectBehaviours();
    for (Behaviour* b : scratch_)
        if (!b->isRemoved() && b->isActiveAndEnabled() && b->started_) b->OnPreRender();
}

namespace {
// Gives one move a frame, the first match winning: Enter beats the arrows, and Up beats Down when
// both go down together.
FocusMove focusMoveOf(const Input& in) {
    if (in.keyDown(Key::Enter)) return FocusMove::Press;
    if (in.keyDown(Key::Up)) return FocusMove::Up;
    if (in.keyDown(Key::Down)) return FocusMove::Down;
    if (in.keyDown(Key::Left)) return FocusMove::Left;
    if (in.keyDown(Key::Right)) return FocusMove::Right;
    return FocusMove::None;
}
}  // namespace

void Engine::runGuiPass() {
    // Comes before steerFocus, which moves among the buttons that beginPass remembers from the
    // last pass.
    gui.beginPass(app.screenSize(), input.pointer());
    gui.steerFocus(focusMoveOf(input));
    collectBehaviours();
    for (Behaviour* b : scratch_) {
        if (!b->isActiveAndEnabled() || !b->started_) continue;
        gui.resetPassState();
        b->OnGUI();
    }
}

void Engine::finishFrame() {
    objects.flushDestroyed();
    // Read before takePending takes the request the flag belongs to.
    const bool fresh = scenes.pendingFreshStart();
    if (auto next = scenes.takePending()) {
        if (fresh) objects.clearAll();
        loadSceneNow(*next);
    }
}

void Engine::runFrame(float realDt, Presenter* presenter) {
    const auto frameStart = Clock::now();
    advanceClock(realDt);
    auto t = Clock::now();
    runStarts();
    // Behaviour time is measured in two stretches, since physics runs between Start and Update and
    // has its own figure.
    double behaviours = secondsSince(t);
    t = Clock::now();
    runFixedSteps();
    timing_.physics = secondsSince(t);
    t = Clock::now();
    runUpdates(false);
    // Game time stands still while the game is held; the real-time clock goes on.
    tasks.resumeDue(time.time, time.realtimeSinceStartup);
    runUpdates(true);
    runDrawGizmos();
    timing_.behaviours = behaviours + secondsSince(t);
    t = Clock::now();
    if (presenter) {
        runPreRender();
        presenter->renderScene();
    }
    timing_.render = secondsSince(t);
    t = Clock::now();
    // Runs without a presenter too, so buttons work and the draw list is filled when nothing is
    // shown.
    runGuiPass();
    if (presenter) presenter->renderGui();
    timing_.gui = secondsSince(t);
    if (presenter && scenes.hasPending()) presenter->showDrawnFrame();
    finishFrame();
    // Includes finishFrame, which has no figure of its own, so a scene load shows up only in the
    // total.
    timing_.total = secondsSince(frameStart);
}

}  // namespace engine
