/*
 * Decides after each frame whether the run is over. A stop signal or a quit request comes first,
 * then the frame limit, then the end of a replay. The count of settled frames is carried from call
 * to call, so reached must be called once per frame.
 */
#include "app/RunEnd.h"

#include <csignal>

#include <glm/geometric.hpp>

#include "engine/Engine.h"

namespace app {

namespace {
// A signal handler may do very little, so it just sets this flag, which reached polls.
volatile std::sig_atomic_t gStopSignalled = 0;
void onStopSignal(int) { gStopSignalled = 1; }
// Below this (m/s) a body counts as lying still; the ball snaps to zero far above it.
constexpr float kRestSpeed = 1e-3f;
}  // namespace

// A frame limit discards the replay's end, so at most one of the two is set.
RunEnd::RunEnd(std::optional<std::int64_t> frames, std::optional<std::int64_t> replayLastFrame)
    : frames_(frames), replayLast_(frames ? std::nullopt : replayLastFrame) {}

bool RunEnd::reached(const engine::Engine& e) {
    const std::int64_t frame = e.time.frameCount;
    if (stopSignalled() || e.app.quitRequested) return true;
    if (frames_) return frame >= *frames_;
    if (!replayLast_ || frame < *replayLast_) return false;
    // One unsettled frame starts the count over. With a last replay line at frame 100 the run ends
    // at frame 129 at the earliest and 3700 at the latest.
    settledFor_ = gameSettled(e) ? settledFor_ + 1 : 0;
    return settledFor_ >= kSettledFrames || frame >= *replayLast_ + kReplayTailCap;
}

bool gameSettled(const engine::Engine& e) {
    if (e.scenes.hasPending() || e.tasks.count() > 0) return false;
    for (const engine::Rigidbody* body : e.objects.findAllOfType<engine::Rigidbody>())
        if (!body->isKinematic && glm::length(body->velocity()) > kRestSpeed) return false;
    return true;
}

void catchStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

bool stopSignalled() { return gStopSignalled != 0; }

}  // namespace app
