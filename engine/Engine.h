// The running engine: owns every service and runs the frame loop. Behaviours
// do not need this header: each service has its own, and the lookups are in
// engine/Lookups.h.
//
// Frame order: input (filled by the backend) -> Start of new behaviours ->
// fixed physics steps -> Update -> delayed tasks -> LateUpdate -> editor
// markers (OnDrawGizmos, only in the debug view) -> OnPreRender and render
// (only when a presenter draws the frame) -> GUI pass -> end-of-frame
// destruction -> pending scene load.
//
// Order within a phase: Start, Update, LateUpdate, OnDrawGizmos, OnPreRender, OnGUI and OnLevelLoaded
// call objects in creation order and, on one object, its components in the
// order they were added. Awake runs as a component is added, or, for a scene
// or a clone, down the built tree once it is complete (an object's
// components, then its children, roots in order), which for a scene file is
// creation order again. Templates rely on this: the shot button's Shoot comes
// after its JoystickCS and reads the touch the joystick took in the same
// Update.
//
// Each phase takes its list of behaviours as it begins, so during a phase:
//  - a new object or component wakes at once and starts at the next frame's
//    Start phase (a new one made by a Start starts in a further round of the
//    same frame's Starts); before its Start it gets no Update, LateUpdate or
//    OnGUI;
//  - a destroyed object stays, and keeps getting calls, until the frame ends;
//  - a destroyed component is skipped at once by Start, Update and
//    LateUpdate; the GUI pass leaves out only what was destroyed before it
//    began;
//  - a behaviour disabled, or an object deactivated, by one earlier in the
//    phase is skipped.
#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Gizmos.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Objects.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"

namespace engine {

// What a backend draws between the engine's phases.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void renderScene() {}
    virtual void renderGui() {}
    // Puts a drawn frame whose showing was put off on the screen, before
    // work that keeps the next frame from coming soon (a scene load).
    virtual void showDrawnFrame() {}
};

// Seconds spent in each phase of one frame.
struct FrameTiming {
    double physics = 0, behaviours = 0, render = 0, gui = 0, total = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine: the last one made that is still alive. Only the
    // behaviours' free functions (engine/Lookups.cpp) go through it.
    static Engine& current();

    Objects objects{*this};
    Time time;
    Input input;
    Gui gui;
    Prefs prefs;
    Audio audio;
    Resources resources;
    Tasks tasks{objects, time};
    Scenes scenes;
    PhysicsWorld physics;
    App app;
    Gizmos gizmos;                 // the frame's editor markers; empty unless app.debugView

    // Builds a scene now (start-up and tests); false, with a logged error, on a bad file.
    bool loadSceneNow(int buildIndex);
    bool loadSceneNow(const std::string& name);
    // Builds a scene file that is not in the build list (tests, tools).
    bool loadSceneFile(const std::filesystem::path& file, const std::string& name, int buildIndex = -1);
    // Builds a scene from its text, with no file (fuzzing, tools).
    bool loadSceneText(std::string_view text, const std::string& name, int buildIndex = -1);
    // The error of the last failed scene load, for the command line.
    const std::string& lastLoadError() const { return lastLoadError_; }

    // One whole frame of `realDt` real seconds.
    void runFrame(float realDt, Presenter* presenter = nullptr);
    const FrameTiming& lastFrameTiming() const { return timing_; }

    // The last GUI pass's draw list.
    std::span<const GuiDrawCommand> lastGui() const { return gui.drawList(); }

private:
    void advanceClock(float realDt);
    void runStarts();
    void runFixedSteps();
    void runUpdates(bool late);
    void runDrawGizmos();
    void runPreRender();
    void runGuiPass();
    void finishFrame();
    void collectBehaviours();
    bool buildScene(const std::filesystem::path& file, const std::string& name, int index);
    bool buildScene(const std::optional<Json>& scene, const std::string& label, int index);

    std::vector<Behaviour*> scratch_;
    std::uint64_t collectedAt_ = 0;   // the behaviour set version scratch_ was collected at
    double fixedAccumulator_ = 0;
    FrameTiming timing_;
    std::string lastLoadError_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
