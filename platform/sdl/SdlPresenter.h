// Draws the engine's frames into the window. renderScene submits the 3D view
// (multisampled) and hands it to the driver; renderGui builds the image
// elements and the GUI pass's quads, resolves the view into the window, draws
// the quads over it and swaps. A software rasteriser draws the view while the
// GUI pass runs, so waiting for it falls in the GUI figure of the frame
// timings, as does the swap; the rendering figure is the view's submission.
// Nothing waits for the GPU inside a frame beyond that; the swap does the
// pacing.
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
