// Holds the game while the player is away: the window has lost the focus or
// is minimised (on a phone, the app has gone to the background). Game time
// stands still (engine::Time::held), the sound and the music pause, and
// everything goes on where it was once the window is back: a charge being
// held keeps its power. Scripted and recorded runs (replays, --frames,
// --record) never hold, so that they come out the same whatever the desktop
// does.
#pragma once

namespace engine {
class Engine;
}

namespace platform {

class FocusPause {
public:
    explicit FocusPause(bool enabled) : enabled_(enabled) {}
    void setFocused(engine::Engine& e, bool focused);
    void setMinimised(engine::Engine& e, bool minimised);
    bool holding() const { return holding_; }

private:
    void update(engine::Engine& e);

    bool enabled_;
    bool focused_ = true;       // until the window says otherwise
    bool minimised_ = false;
    bool holding_ = false;
};

}  // namespace platform
