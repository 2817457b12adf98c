/*
 * Adds up waiting time across two clocks, one stretch at a time, and compares the sum with the
 * limit.
 */
#include "services/LoadWait.h"

#include "engine/Time.h"

namespace {
bool gameStopped() { return engine::time().timeScale <= 0; }
}  // namespace

LoadWait::LoadWait(double seconds)
    : seconds_(seconds), stretchStart_(clock(gameStopped())), realStretch_(gameStopped()) {}

double LoadWait::clock(bool real) { return real ? engine::time().realtimeSinceStartup : engine::time().time; }

bool LoadWait::over() {
    const bool stopped = gameStopped();
    if (stopped != realStretch_) {
        // A stretch is closed on the clock it began on, since readings of different clocks can't
        // be subtracted: 0.5 s running plus 1 s stopped makes 1.5.
        waitedBefore_ += clock(realStretch_) - stretchStart_;
        realStretch_ = stopped;
        stretchStart_ = clock(realStretch_);
    }
    return waitedBefore_ + (clock(realStretch_) - stretchStart_) >= seconds_;
}
