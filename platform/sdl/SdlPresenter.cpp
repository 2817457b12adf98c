#include "platform/sdl/SdlPresenter.h"

#include "engine/Log.h"

namespace platform {

bool SdlPresenter::create(engine::Engine& engine, SDL_Window* window, int width, int height, int samples, bool keepFrames,
                          bool putOffSwap, std::string& error) {
    engine_ = &engine;
    window_ = window;
    keepFrames_ = keepFrames;
    putOffSwap_ = putOffSwap;
    width_ = width;
    height_ = height;
    wantedSamples_ = samples;
    if (!target_.resize(width, height, samples, error)) return false;
    if (!scene_.create(error)) return false;
    if (!gui_.create(scene_.textures(), error)) return false;
    return true;
}

void SdlPresenter::destroy() {
    gui_.destroy();
    scene_.destroy();
    target_.destroy();
}

void SdlPresenter::resize(int width, int height) {
    // The driver may give the window new buffers: the pending frame goes first.
    showDrawnFrame();
    width_ = width;
    height_ = height;
    std::string error;
    if (!target_.resize(width, height, wantedSamples_, error)) engine::log::error("window resize: " + error);
}

void SdlPresenter::renderScene() {
    target_.bind();
    scene_.render(*engine_, width_, height_);
    // Hands the view to the driver now, so a software rasteriser draws it
    // while this thread runs the GUI pass and builds its quads.
    glFlush();
}

void SdlPresenter::renderGui() {
    gui_.begin(width_, height_);
    gui_.drawImageElements();
    gui_.drawGuiList(engine_->gui);
    // The swap and the resolve wait for the view to be drawn: they come as
    // late as they can.
    showDrawnFrame();
    target_.resolveToWindow();
    gui_.end();
    present();
}

void SdlPresenter::present() {
    if (keepFrames_) target_.keepWindowFrame();
    // The first frame is shown at once: the player is waiting for it.
    const bool first = !drewFrame_;
    drewFrame_ = true;
    if (!putOffSwap_ || first) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // The resolve and the GUI are drawn while the next frame is prepared.
    glFlush();
    swapPending_ = true;
}

void SdlPresenter::showDrawnFrame() {
    if (!swapPending_) return;
    SDL_GL_SwapWindow(window_);
    swapPending_ = false;
}

void SdlPresenter::presentEmptyFrame() {
    target_.bind();
    glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    showDrawnFrame();
    target_.resolveToWindow();
    present();
}

bool SdlPresenter::screenshot(const std::filesystem::path& file, std::string& error) {
    if (!drewFrame_) {
        error = "no frame has been drawn yet";
        return false;
    }
    if (!keepFrames_) {
        error = "the window keeps no frames for screenshots (start it with keepFrames)";
        return false;
    }
    return target_.writePng(file, error);
}

}  // namespace platform
