// The real window as a desktop game's: the layout follows a resize on the
// next frame, F11 and Alt+Enter switch full screen at the desktop's
// resolution, losing the focus holds the game, and the window opens again as
// it was left. Skipped without an X display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "controls/AimTouches.h"
#include "controls/JoystickCS.h"
#include "controls/KeyboardTouches.h"
#include "engine/Lookups.h"
#include "hole/ballControl.h"
#include "platform/Platform.h"
#include "platform/sdl/SoundSettings.h"
#include "platform/sdl/WindowState.h"
#include "screens/GameScreensFixture.h"

namespace {

using engine::GuiDrawKind;

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

class DesktopWindowTest : public screenstest::GameScreensFixture {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests need an X display";
        openWindow(800, 600, true);
    }
    void TearDown() override {
        if (window) window->shutdown();
    }
    void openWindow(int w, int h, bool sizeGiven, bool fullscreen = false, bool holdWhenAway = true) {
        window = platform::makeWindowPlatform();
        platform::PlatformOptions o;
        o.width = w;
        o.height = h;
        o.sizeGiven = sizeGiven;
        o.fullscreen = fullscreen;
        o.vsync = false;
        o.holdWhenAway = holdWhenAway;
        std::string error;
        ASSERT_TRUE(window->start(e, o, error)) << error;
        sdlWindow = SDL_GL_GetCurrentWindow();
        ASSERT_TRUE(sdlWindow);
    }
    void closeWindow() {
        window->shutdown();
        window.reset();
    }
    // Frames as the game runs them: the window's events, the aim's and the keys' fingers.
    void windowFrames(int n) {
        for (int i = 0; i < n; ++i) {
            e.input.beginFrame();
            window->pollEvents(e);
            aim.addTouches(e);
            controls::addKeyboardTouches(e);
            e.input.endFrame(float(e.app.screenHeight));
            e.runFrame(1.0f / 60, window->presenter());
        }
    }
    // Frames until the screen is this size, at most a second's worth.
    bool framesUntilScreen(int w, int h) {
        for (int i = 0; i < 60; ++i) {
            windowFrames(1);
            if (e.app.screenWidth == w && e.app.screenHeight == h) return true;
        }
        return false;
    }
    void push(SDL_Event ev) {
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    void pressKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.windowID = SDL_GetWindowID(sdlWindow);
        ev.key.state = SDL_PRESSED;
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = mod;
        push(ev);
        ev.type = SDL_KEYUP;
        ev.key.state = SDL_RELEASED;
        push(ev);
    }
    void windowEvent(SDL_WindowEventID what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = SDL_GetWindowID(sdlWindow);
        ev.window.event = Uint8(what);
        push(ev);
    }
    bool fullscreen() const { return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0; }
    SDL_Rect desktop() const {
        SDL_Rect r{};
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdlWindow), &r);
        return r;
    }

    std::unique_ptr<platform::Platform> window;
    SDL_Window* sdlWindow = nullptr;
    controls::AimTouches aim;
};

TEST_F(DesktopWindowTest, TheScreensFollowANewWindowSizeOnTheNextFrame) {
    open("MainMenu");
    windowFrames(2);
    SDL_SetWindowSize(sdlWindow, 1280, 720);
    ASSERT_TRUE(framesUntilScreen(1280, 720)) << "the screen is " << e.app.screenWidth << "x" << e.app.screenHeight;
    windowFrames(1);
    // Where the main menu puts "Play" on a 1280x720 screen.
    const engine::Rect play = only("Play", GuiDrawKind::Button).rect;
    EXPECT_FLOAT_EQ(play.x, 984);
    EXPECT_FLOAT_EQ(play.y, 249.2f);
    EXPECT_FLOAT_EQ(play.width, 256);
}

TEST_F(DesktopWindowTest, F11AndAltEnterSwitchFullScreenAtTheDesktopsResolution) {
    open("MainMenu");
    windowFrames(2);
    const SDL_Rect d = desktop();
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
    };
    for (const Case& c : {Case{"F11", SDLK_F11, KMOD_NONE}, Case{"Alt+Enter", SDLK_RETURN, KMOD_LALT}}) {
        SCOPED_TRACE(c.what);
        pressKey(c.key, c.mod);
        EXPECT_TRUE(framesUntilScreen(d.w, d.h)) << "full screen: " << e.app.screenWidth << "x" << e.app.screenHeight;
        EXPECT_TRUE(fullscreen());
        EXPECT_FALSE(e.input.keyHeld(engine::Key::Enter)) << "the window's own key, not the game's";
        pressKey(c.key, c.mod);
        EXPECT_TRUE(framesUntilScreen(800, 600)) << "back in the window: " << e.app.screenWidth << "x" << e.app.screenHeight;
        EXPECT_FALSE(fullscreen());
    }
    pressKey(SDLK_RETURN);
    windowFrames(1);
    EXPECT_FALSE(fullscreen()) << "Enter alone is the game's";
}

TEST_F(DesktopWindowTest, LosingTheFocusOrMinimisingHoldsTheGameUntilTheWindowIsBack) {
    open("MainMenu");
    windowFrames(2);
    for (auto [away, back] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                              {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        windowEvent(away);
        windowFrames(1);
        EXPECT_TRUE(e.time.held);
        const double clock = e.time.time;
        windowFrames(10);
        EXPECT_EQ(e.time.time, clock) << "game time stands still";
        windowEvent(back);
        windowFrames(2);
        EXPECT_FALSE(e.time.held);
        EXPECT_GT(e.time.time, clock);
    }
}

TEST_F(DesktopWindowTest, TheWindowOpensAgainAsItWasLeftAndTheCommandLineOverridesIt) {
    SDL_SetWindowSize(sdlWindow, 900, 500);
    ASSERT_TRUE(framesUntilScreen(900, 500));
    closeWindow();
    EXPECT_EQ(e.prefs.getInt(platform::windowkeys::kWidth), 900);
    EXPECT_EQ(e.prefs.getInt(platform::windowkeys::kHeight), 500);
    EXPECT_EQ(e.prefs.getInt(platform::windowkeys::kFullscreen), 0);

    openWindow(800, 600, false);
    windowFrames(1);
    EXPECT_EQ(e.app.screenWidth, 900) << "as it was left";
    EXPECT_EQ(e.app.screenHeight, 500);
    pressKey(SDLK_F11);
    const SDL_Rect d = desktop();
    ASSERT_TRUE(framesUntilScreen(d.w, d.h));
    closeWindow();
    EXPECT_EQ(e.prefs.getInt(platform::windowkeys::kFullscreen), 1);
    EXPECT_EQ(e.prefs.getInt(platform::windowkeys::kWidth), 900) << "the window's size, not the full screen's";

    openWindow(800, 600, false);
    windowFrames(2);
    EXPECT_TRUE(fullscreen()) << "full screen again";
    closeWindow();

    openWindow(640, 360, true);
    windowFrames(2);
    EXPECT_FALSE(fullscreen()) << "--size asks for a window";
    EXPECT_EQ(e.app.screenWidth, 640);
    EXPECT_EQ(e.app.screenHeight, 360);
}

// A made-up gamepad (SDL's virtual joystick) plugged in during play: its A
// presses the shot button and its left stick turns the aim, both as touches.
TEST_F(DesktopWindowTest, AGamepadPluggedInDuringPlayShootsAndTurnsThroughTheTouchControls) {
    // Other tests' windows may take the focus meanwhile: this one neither
    // holds nor, as SDL would by default, drops the pad's events then.
    closeWindow();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    openWindow(800, 600, true, false, false);
    openLevelInPlay("Level 1");
    windowFrames(2);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_TRUE(pad) << SDL_GetError();
    windowFrames(2);

    JoystickCS* stick = engine::find("Camera")->getComponent<JoystickCS>();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    windowFrames(5);
    EXPECT_EQ(stick->lastFingerId, controls::kAimFingerId) << "the stick turns the aim through the turning stick";
    EXPECT_FLOAT_EQ(stick->position.x, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    windowFrames(3);
    EXPECT_FLOAT_EQ(stick->position.x, 0);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    windowFrames(3);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    windowFrames(10);
    EXPECT_EQ(engine::find("ball(Clone)")->getComponent<ballControl>()->clicks, 1) << "A started a charge";
    EXPECT_GT(ballControl::hitPower, 0);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    windowFrames(2);
}

// The window's own sound keys, kept for the next run (this machine may have no sound to set).
TEST_F(DesktopWindowTest, MAndMinusAndPlusSetTheKeptSoundSettings) {
    open("MainMenu");
    windowFrames(1);
    pressKey(SDLK_m);
    pressKey(SDLK_MINUS);
    pressKey(SDLK_MINUS);
    pressKey(SDLK_MINUS);
    pressKey(SDLK_PLUS);
    windowFrames(1);
    const platform::SoundSettings kept = platform::keptSoundSettings(e.prefs);
    EXPECT_FALSE(kept.musicOn);
    EXPECT_EQ(kept.volumePercent, 80);
    pressKey(SDLK_m);
    windowFrames(1);
    EXPECT_TRUE(platform::keptSoundSettings(e.prefs).musicOn);
}

// Five notches away from the player are one frame of the stick held fully
// right; "natural" scrolling reports them the other way round.
TEST_F(DesktopWindowTest, TheWheelTurnsTheAimWhicheverWayTheSystemScrolls) {
    openLevelInPlay("Level 1");
    windowFrames(2);
    JoystickCS* stick = engine::find("Camera")->getComponent<JoystickCS>();
    for (auto [direction, turn] : {std::pair{SDL_MOUSEWHEEL_NORMAL, 1.0f}, {SDL_MOUSEWHEEL_FLIPPED, -1.0f}}) {
        SCOPED_TRACE(direction == SDL_MOUSEWHEEL_NORMAL ? "normal" : "flipped");
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.windowID = SDL_GetWindowID(sdlWindow);
        ev.wheel.y = 5;
        ev.wheel.preciseY = 5;
        ev.wheel.direction = Uint32(direction);
        push(ev);
        windowFrames(2);   // the finger lands on the knob, then turns
        EXPECT_EQ(stick->lastFingerId, controls::kAimFingerId);
        EXPECT_FLOAT_EQ(stick->position.x, turn);
        windowFrames(2);
        EXPECT_FLOAT_EQ(stick->position.x, 0) << "all five turned";
    }
}

}  // namespace
