// When a run ends by itself. A run with --frames stops after that many frames.
// A headless run that plays a replay without --frames stops once the replay's
// last line has played and the game has settled for kSettledFrames frames in a
// row (no scene load or delayed task pending, every moving body at rest), or
// at the latest kReplayTailCap frames after the replay's last line. SIGINT and
// SIGTERM end any run at the end of the frame, with its dump and screenshot.
#pragma once
#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

class RunEnd {
public:
    static constexpr std::int64_t kSettledFrames = 30;
    static constexpr std::int64_t kReplayTailCap = 3600;   // a minute at 60 frames a second

    // `frames`: the --frames limit; `replayLastFrame`: set for a headless replay run.
    RunEnd(std::optional<std::int64_t> frames, std::optional<std::int64_t> replayLastFrame);

    // Call after each frame: true once the run should stop.
    bool reached(const engine::Engine& e);

private:
    std::optional<std::int64_t> frames_, replayLast_;
    std::int64_t settledFor_ = 0;
};

// Whether nothing is waiting to happen: no load or task pending, no body moving.
bool gameSettled(const engine::Engine& e);

// SIGINT and SIGTERM ask the frame loop to stop instead of killing the process.
void catchStopSignals();
bool stopSignalled();

}  // namespace app
