// How long one of the keeper's level loads has waited.
//
// A load waits game time, so that a slowed game also delays its level change.
// But the controls help stops the game (speed 0) until the player presses
// "Start", and a wait that stood still then would keep the loading screen up
// for good, with the GUI switched off under it. So every stretch in which the
// game is stopped counts real time instead: no load ever waits forever, and
// with the game running throughout it is exactly a game-time wait.
#pragma once

class LoadWait {
public:
    explicit LoadWait(double seconds);   // starts counting now
    // Brings the count up to date with the running engine's clocks.
    bool over();

private:
    static double clock(bool real);
    double seconds_;
    double waitedBefore_ = 0;            // finished stretches
    double stretchStart_;                // where the current stretch began on its clock
    bool realStretch_;                   // the current stretch counts real time
};
