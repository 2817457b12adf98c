// A running engine for a test: in-memory preferences, the game's assets plus
// optional extra roots, and helpers to drive frames and fingers.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine::log::clear();
        engine::log::setSink({});
        e.prefs.openInMemory();
        e.resources.setRoots({POCKETPUTT_ASSETS_DIR, POCKETPUTT_GENERATED_DIR});
    }
    ~EngineFixture() override { engine::log::setSink(engine::log::stderrSink); }

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            e.input.beginFrame();
            e.input.endFrame(float(e.app.screenHeight));
            e.runFrame(dt, presenter);
        }
    }
    // One frame with the given finger state (touch coordinates, y up).
    void frameWithTouch(int finger, engine::Vec2 p, engine::TouchPhase phase, int taps = 1, float dt = 1.0f / 60.0f) {
        e.input.beginFrame();
        engine::Touch t;
        t.fingerId = finger;
        t.position = p;
        t.phase = phase;
        t.tapCount = taps;
        e.input.setTouch(t);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(dt, presenter);
    }
    // A GUI click at a point given in GUI pixels (top-left origin): press, then release.
    void click(engine::Vec2 guiPoint) {
        const engine::Vec2 p{guiPoint.x, float(e.app.screenHeight) - guiPoint.y};
        frameWithTouch(0, p, engine::TouchPhase::Began);
        frameWithTouch(0, p, engine::TouchPhase::Ended);
    }
    bool logContains(const std::string& text) const {
        for (const auto& l : engine::log::lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
    int errorCount() const {
        int n = 0;
        for (const auto& l : engine::log::lines()) n += l.level == engine::LogLevel::Error;
        return n;
    }

    engine::Engine e;
    // Set to run frames as a window does (OnPreRender included), drawing nothing.
    engine::Presenter* presenter = nullptr;
    engine::Presenter drawsNothing;
};

// Runs the game executable; returns its exit code. Output goes to `outputFile`.
int runGame(const std::string& arguments, const std::filesystem::path& outputFile);
// A fresh folder under the test temp directory.
std::filesystem::path freshTempDir(const std::string& name);
std::string readFile(const std::filesystem::path& p);

}  // namespace testsupport
