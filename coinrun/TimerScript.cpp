/*
 * Derives the elapsed time afresh from the game clock on each update instead of adding up frames,
 * so no error builds up. Start takes the reference time, and Update passes control to TimeUpdate
 * only while the two switches allow it. The text is class-wide, the numbers belong to the object.
 */
#include "coinrun/TimerScript.h"

#include <cmath>
#include <cstdio>

#include "engine/Time.h"

ENGINE_REGISTER(TimerScript)

void TimerScript::describe(engine::ClassBuilder<TimerScript>& c) {
    c.field("timeTotal", &TimerScript::timeTotal)
        .field("stopTime", &TimerScript::stopTime)
        .field("startTimerNow", &TimerScript::startTimerNow)
        .field("startTime", &TimerScript::startTime, "seconds of game time")
        .field("currentTimeInSeconds", &TimerScript::currentTimeInSeconds, "seconds")
        .field("timeM", &TimerScript::timeM, "minutes")
        .field("finalMin", &TimerScript::finalMin, "minutes")
        .field("finalSec", &TimerScript::finalSec, "seconds")
        .statics("totalTime", &TimerScript::totalTime);
}

namespace {
// Two digits at least: "05", "59", "100".
std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}
}  // namespace

// The display counts from here, not from the moment the scene lets it run.
void TimerScript::Start() {
    // The empty text forces the first update to write "00:00", although second 0 equals the
    // initial currentTimeInSeconds.
    totalTime.clear();
    finalSec = 0;
    finalMin = 0;
    startTime = float(engine::time().time);
}

void TimerScript::Update() {
    // Stopping holds the display but not the count: frozen at 10 seconds and released at 25, it
    // goes on from "00:25".
    if (!stopTime && startTimerNow) TimeUpdate();
}

void TimerScript::TimeUpdate() {
    const int seconds = int(std::floor(engine::time().time - double(startTime)));
    // Only a new second changes the text, so the frames in between build none.
    if (seconds == currentTimeInSeconds && !totalTime.empty()) return;
    currentTimeInSeconds = seconds;
    // 125 seconds give 2 whole minutes and a remainder of 5, shown as "02:05".
    timeM = currentTimeInSeconds / 60;
    const std::string minutes = twoDigits(timeM);
    const std::string secondsText = twoDigits(currentTimeInSeconds % 60);
    totalTime = minutes + ":" + secondsText;
    finalMin = std::stoi(minutes);
    finalSec = std::stoi(secondsText);
    if (engine::UiText* label = timeTotal.get()) label->setText(totalTime);
}
