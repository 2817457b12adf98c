/*
 * Turns SDL controller events into the key and stick state of the game's input. Events enter
 * through handle, which opens and closes pads as they come and go and translates buttons and the
 * left stick. Pads are not told apart: they all write to the same keys and the same stick. A pad
 * in the list is open and owned here until it is unplugged or stop runs.
 */
#include "platform/sdl/Gamepads.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace platform {

bool Gamepads::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log::warning(std::string("no gamepads: ") + SDL_GetError());
        return false;
    }
    // Pads already plugged in arrive as "added" events too.
    started_ = true;
    return true;
}

void Gamepads::stop() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    // The flag pairs this quit with a start that succeeded, so a second stop, such as the
    // destructor's, does nothing.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void Gamepads::add(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        engine::log::warning(std::string("a gamepad cannot be opened: ") + SDL_GetError());
        return;
    }
    // The same pad may be announced twice at start-up.
    if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) {
        // SDL counts the opens of a pad and returns the same pointer again, so this close gives
        // back just the extra one.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    engine::log::info(std::string("gamepad plugged in: ") + (name ? name : "unnamed"));
}

// Takes the instance id that SDL sends on removal, not the device index that add receives, so the
// pad is found by asking each open one for its id.
void Gamepads::remove(SDL_JoystickID id, engine::Input& input) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    // What the pad held lets go, or the aim would turn on by itself.
    input.setPadStick({0, 0});
    for (Uint8 b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        engine::Key key;
        if (keyFor(b, key) && input.keyHeld(key)) input.setKey(key, false);
    }
    engine::log::info("gamepad unplugged");
}

// Returns false and leaves `key` unset for a button without a game key.
bool Gamepads::keyFor(Uint8 button, engine::Key& key) {
    using engine::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::Left; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::Right; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::Up; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::Down; return true;
        case SDL_CONTROLLER_BUTTON_A: key = Key::Space; return true;
        case SDL_CONTROLLER_BUTTON_B: key = Key::Escape; return true;
        case SDL_CONTROLLER_BUTTON_START: key = Key::Enter; return true;
        default: return false;
    }
}

bool Gamepads::handle(const SDL_Event& ev, engine::Input& input) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: add(ev.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: remove(ev.cdevice.which, input); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            engine::Key key;
            if (keyFor(ev.cbutton.button, key)) input.setKey(key, ev.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The axis runs from -32768 to 32767, so full left gives about -1.00003 and is clamped
            // to -1.
            const float value = std::clamp(float(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // An event carries one axis, so the other keeps its last value.
            engine::Vec2 stick = input.padStick();
            // SDL's y grows downwards; the game's grows up.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = value;
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -value;
            else return true;
            input.setPadStick(stick);
            return true;
        }
        default: return false;
    }
}

}  // namespace platform
