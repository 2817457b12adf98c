// Draws the engine's frames into the window. renderScene submits the 3D view
// (multisampled) and hands it to the driver; renderGui builds the image
// elements and the GUI pass's quads, resolves the view into the window, draws
// the quads over it and swaps. A software rasteriser draws the view while the
// GUI pass runs, so waiting for it falls in the GUI figure of the frame
// timings, as does the swap; the rendering figure is the view's submission.
// Nothing waits for the GPU inside a frame beyond that; the swap does the
// pacing.
//
// Where the swap does not wait for the display (no vsync), a frame's swap is
// put off until the next frame's view has gone to the driver and its GUI quads
// are built. A software rasteriser then draws one frame's resolve and GUI
// while this thread updates the game and submits the next view, where each
// would otherwise wait for the other; the swap is then counted in the next
// frame's GUI figure. The first frame is shown at once, as the player waits
// for it. With vsync the swap comes at the end of its own frame: put off, it
// would show every frame a refresh later.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "platform/gl/FrameTarget.h"
#include "platform/gl/GuiRenderer.h"
#include "platform/gl/SceneRenderer.h"

namespace platform {

class SdlPresenter : public engine::Presenter {
public:
    // Draws `engine`'s frames. putOffSwap: show each frame during the next one (see above).
    bool create(engine::Engine& engine, SDL_Window* window, int width, int height, int samples, bool keepFrames, bool putOffSwap,
                std::string& error);
    void destroy();
    void resize(int width, int height);
    void renderScene() override;
    void renderGui() override;
    void showDrawnFrame() override;
    // A frame with nothing in it: clear, resolve and swap (the benchmark's floor).
    void presentEmptyFrame();
    bool screenshot(const std::filesystem::path& file, std::string& error);
    int samples() const { return target_.samples(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void present();
    engine::Engine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0, wantedSamples_ = 0;
    bool drewFrame_ = false;
    bool keepFrames_ = false;
    bool putOffSwap_ = false;
    bool swapPending_ = false;   // the window's back buffer holds a drawn frame not shown yet
    gl::FrameTarget target_;
    gl::SceneRenderer scene_;
    gl::GuiRenderer gui_;
};

}  // namespace platform
