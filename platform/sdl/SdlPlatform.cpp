// The real window: SDL2 with an OpenGL 3.3 core context. Mouse and touch
// screen become touches (the mouse is finger 0), keys and gamepad buttons are
// reported as keys, the wheel and the left stick as they are. Frames are drawn
// by SdlPresenter; sound goes out through SDL_mixer. The window is the
// desktop's own business: it can be resized, goes full screen with F11 or
// Alt+Enter, holds the game while away, and is kept as it was left (with the
// sound settings) for the next run.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/Log.h"
#include "platform/Platform.h"
#include "platform/sdl/FocusPause.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SoundSettings.h"
#include "platform/sdl/WindowState.h"

namespace platform {
namespace {

class SdlPlatform : public Platform {
public:
    static constexpr SDL_Point kSmallestWindow{320, 180};   // screen points

    ~SdlPlatform() override { shutdown(); }

    bool start(engine::Engine& e, const PlatformOptions& o, std::string& error) override {
        skipComposeTable();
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
        focusPause_ = FocusPause(o.holdWhenAway);
        // The window itself needs no samples: frames are drawn multisampled
        // off screen and resolved into it.
        window_ = createWindow(startWindowState(e.prefs, o));
        if (!window_) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        // Dragged smaller, the screens' buttons and captions would run into
        // each other; a smaller --size is still taken as asked.
        int asked = 0, askedHeight = 0;
        SDL_GetWindowSize(window_, &asked, &askedHeight);
        SDL_SetWindowMinimumSize(window_, std::min(kSmallestWindow.x, asked), std::min(kSmallestWindow.y, askedHeight));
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
        if (!presenter_.create(e, window_, w, h, samplesFor(o), o.keepFrames, !swapWaitsForDisplay, error)) {
            error = "cannot set up drawing: " + error;
            return false;
        }
        e.app.screenWidth = w;
        e.app.screenHeight = h;
        engine_ = &e;
        startSound(e);
        gamepads_.start();
        e.app.urlOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
        last_ = std::chrono::steady_clock::now();
        return true;
    }

    static int samplesFor(const PlatformOptions& o) {
        if (o.msaaSamples != PlatformOptions::kSamplesByDriver) return o.msaaSamples;
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        const int samples = gl::samplesByDefault(renderer);
        if (samples == 0) engine::log::info("OpenGL draws in software (" + renderer + "): no multisampling; --msaa 4 asks for it");
        return samples;
    }

    bool pollEvents(engine::Engine& e) override {
        keepScreenAwake(e.app.sleepTimeout == engine::App::kNeverSleep);
        applyPointer(e.app);
        // Minimised, nothing is shown: wait a little for the window's next
        // event rather than draw unseen frames as fast as the machine goes.
        if (focusPause_.holding() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) SDL_WaitEventTimeout(nullptr, 100);
        SDL_Event ev;
        bool open = true;
        while (SDL_PollEvent(&ev)) {
            if (gamepads_.handle(ev, e.input)) continue;
            switch (ev.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT: windowEvent(e, ev.window); break;
                case SDL_APP_WILLENTERBACKGROUND: focusPause_.setMinimised(e, true); break;
                case SDL_APP_DIDENTERFOREGROUND: focusPause_.setMinimised(e, false); break;
                case SDL_MOUSEWHEEL: wheel(e, ev.wheel); break;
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
                    if (ev.key.repeat) break;
                    if (ev.type == SDL_KEYDOWN && desktopKey(e, ev.key.keysym)) break;
                    key(e, ev.key.keysym.sym, ev.type == SDL_KEYDOWN);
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
        if (engine_ && window_) keepWindowState(engine_->prefs, windowState());
        if (engine_) engine_->time.held = false;
        gamepads_.stop();
        // Back to the silent device before the mixer closes; the engine may outlive us.
        if (engine_ && soundOpen_) engine_->audio.setDevice(std::make_unique<engine::SilentAudioDevice>());
        soundOpen_ = false;
        mixer_ = nullptr;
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
    // The game takes no typed text, only keys, so X's table of compose
    // sequences (half a megabyte to parse in a UTF-8 locale, 10-15 ms of
    // every start) is left empty; a table the player names stays theirs.
    static void skipComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

    void startSound(engine::Engine& e) {
        sound_ = keptSoundSettings(e.prefs);
        std::string why;
        auto device = MixerAudioDevice::open(why);
        if (!device) {
            // Machines without sound (CI, Xvfb) play on silently; sounds are still recorded.
            engine::log::warning(why + "; playing without sound");
            return;
        }
        mixer_ = device.get();
        e.audio.setDevice(std::move(device));
        soundOpen_ = true;
        applySound();
    }

    void applySound() {
        if (!mixer_) return;
        mixer_->setMasterVolume(sound_.masterVolume());
        mixer_->setMusicOn(sound_.musicOn);
    }

    void changeSound(engine::Engine& e, void (SoundSettings::*change)()) {
        (sound_.*change)();
        keepSoundSettings(e.prefs, sound_);
        applySound();
    }

    void toggleMusic(engine::Engine& e) {
        sound_.musicOn = !sound_.musicOn;
        keepSoundSettings(e.prefs, sound_);
        applySound();
    }

    // Keys the window keeps for itself: full screen and the sound settings.
    // True when the key was one of them.
    bool desktopKey(engine::Engine& e, const SDL_Keysym& k) {
        const bool alt = (k.mod & KMOD_ALT) != 0;
        switch (k.sym) {
            case SDLK_F11: toggleFullscreen(); return true;
            case SDLK_RETURN: case SDLK_KP_ENTER:
                if (!alt) return false;
                toggleFullscreen();
                return true;
            case SDLK_m: toggleMusic(e); return true;
            case SDLK_MINUS: case SDLK_KP_MINUS: changeSound(e, &SoundSettings::quieter); return true;
            case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: changeSound(e, &SoundSettings::louder); return true;
            default: return false;
        }
    }

    void windowEvent(engine::Engine& e, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: followDrawableSize(e); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: focusPause_.setFocused(e, false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focusPause_.setFocused(e, true); break;
            case SDL_WINDOWEVENT_MINIMIZED: focusPause_.setMinimised(e, true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: focusPause_.setMinimised(e, false); break;
            default: break;
        }
        noteWindowedPlace();
    }

    // The next frame lays itself out for the new size.
    void followDrawableSize(engine::Engine& e) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w <= 0 || h <= 0 || (w == presenter_.width() && h == presenter_.height())) return;
        presenter_.resize(w, h);
        e.app.screenWidth = w;
        e.app.screenHeight = h;
    }

    bool isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

    void toggleFullscreen() {
        const bool on = !isFullscreen();
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            engine::log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
            return;
        }
        // Without a window manager (or with some) the window keeps the full
        // screen's size: it goes back to the size and place it had.
        if (!on) {
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
        }
        // The window manager may report the new size later; the drawable is asked now.
        if (engine_) followDrawableSize(*engine_);
    }

    // The size and place to keep are the window's, not the full screen's.
    void noteWindowedPlace() {
        if (!window_ || isFullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        windowed_.x = x;
        windowed_.y = y;
    }

    WindowState windowState() {
        noteWindowedPlace();
        WindowState s = windowed_;
        s.fullscreen = isFullscreen();
        return s;
    }

    void keepScreenAwake(bool neverSleep) {
        if (int(neverSleep) == screenAwakeState_) return;
        screenAwakeState_ = int(neverSleep);
        if (neverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    // Relative mouse mode still moves SDL's own pointer position, clamped to
    // the window, so the mouse keeps working as finger 0 while it is held.
    void applyPointer(const engine::App& a) {
        if (a.pointerLocked != pointerLocked_) {
            pointerLocked_ = a.pointerLocked;
            SDL_SetRelativeMouseMode(pointerLocked_ ? SDL_TRUE : SDL_FALSE);
        }
        if (a.pointerVisible != pointerVisible_) {
            pointerVisible_ = a.pointerVisible;
            SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
        }
    }

    // A kept place on no display any more (a monitor unplugged) is centred instead.
    static bool onSomeDisplay(int x, int y) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
        }
        return false;
    }

    SDL_Window* createWindow(const WindowState& s) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        const bool placed = s.x && s.y && onSomeDisplay(*s.x, *s.y);
        windowed_ = s;
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        return SDL_CreateWindow("Pocket Putt", placed ? *s.x : int(SDL_WINDOWPOS_CENTERED), placed ? *s.y : int(SDL_WINDOWPOS_CENTERED),
                                s.width, s.height, flags);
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

    // Away from the player or to the right turns right, whichever way the
    // system scrolls ("natural" scrolling flips the wheel's reports).
    void wheel(engine::Engine& e, const SDL_MouseWheelEvent& w) {
        const float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.input.addWheelSteps(flip * (w.preciseY + w.preciseX));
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
    MixerAudioDevice* mixer_ = nullptr;    // the engine's device while soundOpen_
    SoundSettings sound_;
    FocusPause focusPause_{false};
    Gamepads gamepads_;
    WindowState windowed_;                 // the window's size and place when last not full screen
    bool pointerLocked_ = false, pointerVisible_ = true;
    int screenAwakeState_ = -1;            // unknown until the first frame
    std::chrono::steady_clock::time_point last_;
};

}  // namespace

std::unique_ptr<Platform> makeWindowPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace platform
