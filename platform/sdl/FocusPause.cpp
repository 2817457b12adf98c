/*
 * Folds window focus and minimising into one hold state, and tells game time and the audio device
 * when that state changes.
 */
#include "platform/sdl/FocusPause.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {

void FocusPause::setFocused(engine::Engine& e, bool focused) {
    focused_ = focused;
    update(e);
}

void FocusPause::setMinimised(engine::Engine& e, bool minimised) {
    minimised_ = minimised;
    update(e);
}

void FocusPause::update(engine::Engine& e) {
    const bool hold = enabled_ && (!focused_ || minimised_);
    // A window that is minimised and also loses focus makes two calls but one hold.
    if (hold == holding_) return;
    holding_ = hold;
    e.time.held = hold;
    e.audio.device().setPaused(hold);
    engine::log::info(hold ? "the window is away: the game holds" : "the window is back: the game goes on");
}

}  // namespace platform
