// The platform under the engine: a real SDL2 window with OpenGL and sound, or
// the headless platform (no window, fixed frame time) for tests, tools and
// servers. The game's frame loop talks to either through this interface.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace platform {

struct PlatformOptions {
    int width = 1280, height = 720;
    bool sizeGiven = false;           // the window opens at width x height, not as the last run left it
    bool fullscreen = false;          // the window opens full screen whatever the last run left
    bool holdWhenAway = false;        // the game holds while the window is unfocused or minimised
    float fixedDt = 1.0f / 60.0f;     // headless frame duration
    bool vsync = true;
    // The window asks for this and takes what it gets; kSamplesByDriver: four,
    // or none where OpenGL draws in software (gl::samplesByDefault).
    static constexpr int kSamplesByDriver = -1;
    int msaaSamples = kSamplesByDriver;
    bool keepFrames = false;          // copy each finished frame, so that screenshot() can read it
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool start(engine::Engine& engine, const PlatformOptions& options, std::string& error) = 0;
    // Feeds this frame's input events (between the input's beginFrame and
    // endFrame). False once the window has been closed.
    virtual bool pollEvents(engine::Engine& engine) = 0;
    // Real seconds the coming frame stands for.
    virtual float frameDuration() = 0;
    virtual engine::Presenter* presenter() = 0;
    // A PNG of the last frame drawn (the window needs keepFrames).
    virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
    virtual void shutdown() {}
    virtual bool isHeadless() const = 0;
};

std::unique_ptr<Platform> makeHeadlessPlatform();
std::unique_ptr<Platform> makeWindowPlatform();

}  // namespace platform
