// Gamepads through SDL's game controller API, plugged in and out at any time.
// Their buttons are the keys the game already knows, so menus and hole play
// need nothing of their own: the d-pad is the arrow keys, A the space bar (the
// shot button), B Escape (back) and Start Enter (confirms). The left stick is
// reported as it is held, for the aim (controls/AimTouches.h).
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/Input.h"

namespace platform {

class Gamepads {
public:
    ~Gamepads() { stop(); }
    // False (with a log line) when the game controller part of SDL cannot start.
    bool start();
    void stop();
    // Takes a controller event; false for any other event.
    bool handle(const SDL_Event& ev, engine::Input& input);
    int count() const { return int(pads_.size()); }

private:
    void add(int deviceIndex);
    void remove(SDL_JoystickID id, engine::Input& input);
    static bool keyFor(Uint8 button, engine::Key& key);

    std::vector<SDL_GameController*> pads_;
    bool started_ = false;
};

}  // namespace platform
