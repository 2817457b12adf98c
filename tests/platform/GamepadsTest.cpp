// Gamepads through SDL's game controller API, driven by a made-up controller
// (SDL's virtual joystick): plugging it in and out at any time, its buttons
// as the game's keys, its left stick as held, and nothing left held once it
// is gone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Input.h"
#include "platform/sdl/Gamepads.h"

namespace {

using engine::Key;

// Helpers that change the made-up controller finish by running a frame, because the change reaches
// the pads and the input only through SDL's event queue. A test that sets an axis directly has to
// call frame() itself.
class GamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_TRUE(pads.start());
    }
    // The handle is closed and the device detached while SDL is still running, and SDL_Quit comes
    // last. The two checks cover a test that has already unplugged the pad or failed before
    // plugging it in.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pads.stop();
        SDL_Quit();
    }
    // The handle opened here is the test's own, used to set buttons and axes; the pads learn of
    // the device from the events that frame() hands them.
    void plugIn() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_TRUE(joystick) << SDL_GetError();
        frame();
    }
    // Clearing both members keeps TearDown from closing or detaching a second time, and lets
    // plugIn() be called again.
    void unplug() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
        frame();
    }
    // One frame of the window's event loop, as far as the pads go.
    void frame() {
        // Events must be handled between beginFrame and endFrame to count for this frame. Polling
        // also makes SDL update its joysticks, which turns the virtual state set by a test into
        // events.
        input.beginFrame();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) pads.handle(ev, input);
        input.endFrame(720);
    }
    // Just one frame runs after the change, so the caller can check keyDown or keyUp, which mark
    // the change itself, straight after the call.
    void setButton(SDL_GameControllerButton b, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0), 0) << SDL_GetError();
        frame();
    }

    platform::Gamepads pads;
    engine::Input input;
    // Device indices start at 0, so -1 stands for no device attached.
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadsTest, APadPluggedInAtAnyTimeIsTakenAndLetGoWhenUnplugged) {
    EXPECT_EQ(pads.count(), 0);
    plugIn();
    EXPECT_EQ(pads.count(), 1);
    unplug();
    EXPECT_EQ(pads.count(), 0);
    plugIn();
    EXPECT_EQ(pads.count(), 1) << "and again";
}

TEST_F(GamepadsTest, ItsButtonsAreTheGamesKeys) {
    plugIn();
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_A, Key::Space},        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, Key::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::keyName(c.key));
        setButton(c.button, true);
        EXPECT_TRUE(input.keyDown(c.key));
        EXPECT_TRUE(input.keyHeld(c.key));
        // A frame with no new button event: the key must stay held without being pressed again.
        frame();
        EXPECT_TRUE(input.keyHeld(c.key)) << "held while the button is";
        setButton(c.button, false);
        EXPECT_TRUE(input.keyUp(c.key));
        EXPECT_FALSE(input.keyHeld(c.key));
    }
    setButton(SDL_CONTROLLER_BUTTON_Y, true);
    for (int k = 0; k < int(Key::Count); ++k) EXPECT_FALSE(input.keyDown(Key(k))) << "Y is no key of the game: " << engine::keyName(Key(k));
}

TEST_F(GamepadsTest, TheLeftStickIsReportedAsHeldAndAnUnpluggedPadHoldsNothing) {
    plugIn();
    // SDL's axes run from -32768 to 32767, so -16384 is half way left, about -0.5; the tolerance
    // absorbs the uneven ends of that range.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -16384), 0) << SDL_GetError();
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767), 0) << SDL_GetError();
    frame();
    EXPECT_NEAR(input.padStick().x, -0.5f, 0.01f);
    EXPECT_NEAR(input.padStick().y, -1.0f, 0.01f) << "SDL's down is the game's minus";
    frame();
    EXPECT_NEAR(input.padStick().x, -0.5f, 0.01f) << "held over frames without new events";

    // The pad goes away with the button down and the stick still pushed, and the test sends no
    // release for either, so unplugging alone has to clear both.
    setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    unplug();
    EXPECT_EQ(input.padStick().x, 0.0f);
    EXPECT_EQ(input.padStick().y, 0.0f);
    EXPECT_FALSE(input.keyHeld(Key::Left)) << "the aim must not turn on by itself";
}

}  // namespace
