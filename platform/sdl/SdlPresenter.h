// Draws the engine's frames into the window: the 3D view (multisampled, then
// resolved into the window) in renderScene; the image elements, the GUI pass
// and the swap in renderGui, so the frame figures split rendering from GUI
// work. Nothing waits for the GPU
// inside a frame; the swap does the pacing.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "platform/sdl/FrameTarget.h"
#include "platform/sdl/GuiRenderer.h"
#include "platform/sdl/SceneRenderer.h"

namespace platform {

class SdlPresenter : public engine::Presenter {
public:
    bool create(SDL_Window* window, int width, int height, int samples, bool keepFrames, std::string& error);
    void destroy();
    void resize(int width, int height);
    void renderScene() override;
    void renderGui() override;
    // A frame with nothing in it: clear, resolve and swap (the benchmark's floor).
    void presentEmptyFrame();
    bool screenshot(const std::filesystem::path& file, std::string& error);
    int samples() const { return target_.samples(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void present();
    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0, wantedSamples_ = 0;
    bool drewFrame_ = false;
    bool keepFrames_ = false;
    gl::FrameTarget target_;
    gl::SceneRenderer scene_;
    gl::GuiRenderer gui_;
};

}  // namespace platform
