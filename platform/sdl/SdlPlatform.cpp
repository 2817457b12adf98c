// The real window: SDL2 with an OpenGL 3.3 core context. Mouse and touch
// screen become touches (the mouse is finger 0), keys are reported as keys.
// Frames are drawn by SdlPresenter; sound goes out through SDL_mixer.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>

#include "engine/Log.h"
#include "platform/Platform.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {
namespace {

class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override { shutdown(); }

    bool start(engine::Engine& e, const PlatformOptions& o, std::string& error) override {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);   // depth lives in the 3D view's own target
        // The window itself needs no samples: frames are drawn multisampled
        // off screen and resolved into it.
        window_ = createWindow(o);
        if (!window_) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
        // Drivers without swap control leave the interval at 0, vsync asked or not.
        const bool swapWaitsForDisplay = SDL_GL_GetSwapInterval() != 0;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (!presenter_.create(e, window_, w, h, o.msaaSamples, o.keepFrames, !swapWaitsForDisplay, error)) {
            error = "cannot set up drawing: " + error;
            return false;
        }
        e.app.screenWidth = w;
        e.app.screenHeight = h;
        engine_ = &e;
        startSound(e);
        e.app.urlOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
        last_ = std::chrono::steady_clock::now();
        return true;
    }

    bool pollEvents(engine::Engine& e) override {
        keepScreenAwake(e.app.sleepTimeout == engine::App::kNeverSleep);
        SDL_Event ev;
        bool open = true;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int w = 0, h = 0;
                        SDL_GL_GetDrawableSize(window_, &w, &h);
                        presenter_.resize(w, h);
                        e.app.screenWidth = w;
                        e.app.screenHeight = h;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: mouseButton(e, ev.button); break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.state & SDL_BUTTON_LMASK) mouseTouch(e, ev.motion.x, ev.motion.y, engine::TouchPhase::Moved);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: finger(e, ev.tfinger); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (!ev.key.repeat) key(e, ev.key.keysym.sym, ev.type == SDL_KEYDOWN);
                    break;
                default: break;
            }
        }
        return open;
    }

    float frameDuration() override {
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return dt;
    }
    engine::Presenter* presenter() override { return &presenter_; }
    bool screenshot(const std::filesystem::path& file, std::string& error) override { return presenter_.screenshot(file, error); }
    void shutdown() override {
        // Back to the silent device before the mixer closes; the engine may outlive us.
        if (engine_ && soundOpen_) engine_->audio.setDevice(std::make_unique<engine::SilentAudioDevice>());
        soundOpen_ = false;
        engine_ = nullptr;
        if (context_) presenter_.destroy();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
    }
    bool isHeadless() const override { return false; }

private:
    void startSound(engine::Engine& e) {
        std::string why;
        auto device = MixerAudioDevice::open(why);
        if (!device) {
            // Machines without sound (CI, Xvfb) play on silently; sounds are still recorded.
            engine::log::warning(why + "; playing without sound");
            return;
        }
        e.audio.setDevice(std::move(device));
        soundOpen_ = true;
    }

    void keepScreenAwake(bool neverSleep) {
        if (int(neverSleep) == screenAwakeState_) return;
        screenAwakeState_ = int(neverSleep);
        if (neverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    SDL_Window* createWindow(const PlatformOptions& o) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        return SDL_CreateWindow("Pocket Putt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }

    // Window points to touch pixels (lower-left origin, drawable scale).
    engine::Vec2 toTouch(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = float(presenter_.width()) / float(ww), sy = float(presenter_.height()) / float(wh);
        return {x * sx, float(presenter_.height()) - y * sy};
    }

    void mouseTouch(engine::Engine& e, int x, int y, engine::TouchPhase phase, int taps = 0) {
        engine::Touch t;
        t.fingerId = 0;
        t.position = toTouch(float(x), float(y));
        t.phase = phase;
        t.tapCount = taps > 0 ? taps : mouseTaps_;
        e.input.setTouch(t);
    }

    void mouseButton(engine::Engine& e, const SDL_MouseButtonEvent& b) {
        const bool down = b.type == SDL_MOUSEBUTTONDOWN;
        const int button = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1 : 2;
        e.input.setMouseButton(button, down);
        if (button != 0) return;
        // SDL counts quick successive clicks at one spot as a phone counts taps.
        if (down) mouseTaps_ = std::max<int>(1, b.clicks);
        mouseTouch(e, b.x, b.y, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended);
    }

    void finger(engine::Engine& e, const SDL_TouchFingerEvent& f) {
        engine::Touch t;
        // Finger ids above 0 so they never clash with the mouse.
        t.fingerId = 1 + int(f.fingerId & 0x3fffffff);
        t.position = {f.x * float(presenter_.width()), float(presenter_.height()) * (1.0f - f.y)};
        t.phase = f.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                  : f.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                           : engine::TouchPhase::Moved;
        t.tapCount = 1;
        e.input.setTouch(t);
    }

    void key(engine::Engine& e, SDL_Keycode k, bool down) {
        using engine::Key;
        Key key;
        switch (k) {
            case SDLK_ESCAPE: case SDLK_AC_BACK: key = Key::Escape; break;
            case SDLK_LEFT: key = Key::Left; break;
            case SDLK_RIGHT: key = Key::Right; break;
            case SDLK_UP: key = Key::Up; break;
            case SDLK_DOWN: key = Key::Down; break;
            case SDLK_SPACE: key = Key::Space; break;
            case SDLK_a: key = Key::A; break;
            case SDLK_d: key = Key::D; break;
            case SDLK_w: key = Key::W; break;
            case SDLK_s: key = Key::S; break;
            case SDLK_RETURN: key = Key::Enter; break;
            case SDLK_F1: key = Key::F1; break;
            default: return;
        }
        e.input.setKey(key, down);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlPresenter presenter_;
    int mouseTaps_ = 1;
    engine::Engine* engine_ = nullptr;
    bool soundOpen_ = false;
    int screenAwakeState_ = -1;            // unknown until the first frame
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

std::unique_ptr<Platform> makeWindowPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace platform
