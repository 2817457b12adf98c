// A clock label that counts up from the start of the level: writes the
// elapsed whole seconds as "MM:SS" (minutes grow past 99 as needed) into a
// text label of the retained user interface while the scene lets it run.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiText.h"

class TimerScript : public engine::Behaviour {
    ENGINE_CLASS(TimerScript)
public:
    // ---- class-wide ----
    static inline std::string totalTime;   // the last time text shown; empty: none yet

    // ---- editor values ----
    engine::Ref<engine::UiText> timeTotal; // where the time is shown; none: nothing shown
    bool stopTime = false;                 // the scene freezes the display
    bool startTimerNow = false;            // the scene lets the display run

    // ---- outputs ----
    float startTime = 0;                   // game clock at start-up, seconds
    int currentTimeInSeconds = 0;          // whole seconds since startTime
    int timeM = 0;                         // whole minutes of it
    int finalMin = 0, finalSec = 0;        // the minutes and seconds last shown

    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<TimerScript>& c);

private:
    void TimeUpdate();
};
