/*
 * Turns shots into timed touch lines in the replay format. The header is rebuilt on demand, while
 * the lines of accepted shots gather in `body_` and `next_` marks where the next one starts.
 * Rendering a candidate changes neither, so many can be made from one state. Accepting a shot does
 * not move `next_`; the caller does that once it knows when the ball came to rest.
 */
#include "tools/solver/ShotScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace solver {

namespace {

// Frames a press of the shot button or a GUI button lasts.
constexpr int kPressFrames = 3;
// Frames left after the stick is let go before the shot button is pressed.
constexpr int kAfterTurnFrames = 2;

std::string pixels(glm::vec2 p) { return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y))); }

}  // namespace

ShotScript::ShotScript(const Controls& controls) : controls_(controls) {}

std::string ShotScript::header() const {
    std::ostringstream out;
    out << "# pocketputt replay 1\n"
        << "# Found by the hole solver (tools/solver) on the default 1280x720 screen,\n"
        << "# touches alone. Turning stick: finger 1 lands on the knob at (" << pixels(controls_.stickCentre) << ")\n"
        << "# and slides " << int(std::lround(2 * controls_.stickReach)) << " px aside, a full turn of "
        << kDegreesPerTurnFrame << " degrees a frame.\n"
        << "# Shot button at (" << pixels(controls_.shotButton)
        << "): the first press starts the charge, the second strikes.\n";
    return out.str();
}

// Call this before the first shot: the tap takes frame 10 and pushes the first shot to frame 30.
void ShotScript::startTheHole() {
    if (!controls_.startButton) return;
    std::ostringstream out;
    out << "\n# The controls help holds the game: tap \"Start\".\n"
        << next_ << " press 0 " << pixels(*controls_.startButton) << " " << kPressFrames << "\n";
    body_ += out.str();
    next_ += 20;
}

std::string ShotScript::with(const Shot& shot, const std::string& comment) const {
    std::ostringstream out;
    out << header() << body_ << "\n";
    if (!comment.empty()) out << "# " << comment << "\n";
    std::int64_t frame = next_;
    if (shot.turnFrames != 0) {
        const float side = shot.turnFrames > 0 ? 1.0f : -1.0f;
        // Twice the reach carries the finger well past full deflection.
        const glm::vec2 held = controls_.stickCentre + glm::vec2(side * 2 * controls_.stickReach, 0);
        out << frame << " touch 1 " << pixels(controls_.stickCentre) << " began\n"
            << frame + 1 << " touch 1 " << pixels(held) << " moved\n"
            << frame + 1 + std::abs(shot.turnFrames) << " touch 1 " << pixels(held) << " ended\n";
        // From frame 30, a turn of -20 lands at 30, slides at 31, lets go at 51 and presses the
        // shot button at 53. A charge of 60 then strikes at 113.
        frame += 1 + std::abs(shot.turnFrames) + kAfterTurnFrames;
    }
    out << frame << " press 1 " << pixels(controls_.shotButton) << " " << kPressFrames << "\n"
        << frame + shot.chargeFrames << " press 1 " << pixels(controls_.shotButton) << " " << kPressFrames << "\n";
    return out.str();
}

}  // namespace solver
