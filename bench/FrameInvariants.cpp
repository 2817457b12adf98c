/*
 * Inspects the engine after a frame and returns each fault as a line of text. The constructor
 * takes over the log's sink, so errors logged between checks pile up in errors_ until check
 * reports them. The scene, its clock, the loading time and the frame count are carried from one
 * call to the next, so check has to be called once after every frame.
 */
#include "bench/FrameInvariants.h"

#include <cmath>

#include "engine/Log.h"
#include "hole/GolfGameManager.h"
#include "services/Utility.h"

namespace bench {

namespace {
// isfinite refuses infinities as well as NaN, though the messages speak only of "not a number".
bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(engine::Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
}  // namespace

FrameInvariants::FrameInvariants() {
    // The sink holds a pointer to this object, so the object must stay where it is while the sink
    // is set. A second instance would take the sink away from the first.
    engine::log::setSink([this](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::Error) errors_.push_back(l.text);
    });
}
// Unhooks the sink before the members go, or the next log line would write into a destroyed
// object.
FrameInvariants::~FrameInvariants() { engine::log::setSink({}); }

// A load shows as another scene, or as the same one with its clock started over.
void FrameInvariants::noticeLoads(const engine::Engine& e) {
    std::string scene = e.scenes.game() + "/" + e.scenes.activeName();
    // A scene loaded again after 5 seconds keeps its name, but its clock falls from 5 to near 0.
    if (scene != scene_ || e.time.timeSinceLevelLoad < sinceLoad_) framesSinceLoad_ = 0;
    scene_ = std::move(scene);
    sinceLoad_ = e.time.timeSinceLevelLoad;
}

std::vector<std::string> FrameInvariants::check(const engine::Engine& e) {
    std::vector<std::string> faults;
    for (const std::string& line : errors_) faults.push_back("error line: " + line);
    // Emptied here so that a line is reported once.
    errors_.clear();
    // Has to run before checkMusic, which relies on the frame count that a load sets back to 0.
    noticeLoads(e);
    checkShots(faults);
    checkLoading(e, faults);
    checkMusic(e, faults);
    checkNumbers(e, faults);
    ++framesSinceLoad_;
    return faults;
}

void FrameInvariants::checkShots(std::vector<std::string>& faults) const {
    if (GolfGameManager::shotsLeft < 0 || GolfGameManager::noOfHits < 0)
        faults.push_back("shots below zero: " + std::to_string(GolfGameManager::shotsLeft) + " left, " +
                         std::to_string(GolfGameManager::noOfHits) + " hit");
}

// Counted on the game clock; while the game is stopped (the controls help)
// that clock stands, so real time counts instead.
void FrameInvariants::checkLoading(const engine::Engine& e, std::vector<std::string>& faults) {
    const Utility* keeper = Utility::_instance.get();
    // Any frame without the loading screen clears the time, so only an unbroken stretch counts.
    // Past the limit, each further frame reports the fault again.
    if (!keeper || !keeper->loading) {
        loadingFor_ = 0;
        return;
    }
    loadingFor_ += e.time.timeScale > 0 ? e.time.deltaTime : e.time.unscaledDeltaTime;
    if (loadingFor_ > kLongestLoadingSeconds)
        faults.push_back("the loading screen has been up for " + std::to_string(loadingFor_) + " s");
}

void FrameInvariants::checkMusic(const engine::Engine& e, std::vector<std::string>& faults) const {
    // The frame that shows a load is checked at count 0 and the next at 1; the third, at 2, is the
    // first whose music is tested.
    if (framesSinceLoad_ < kMusicSetUpFrames) return;
    int players = 0;
    // An object marked as destroyed can still be in the list, so its music source is left out of
    // the count. No player at all is as much a fault as two.
    for (const engine::GameObject* o : e.objects.all())
        if (const auto* source = o->getComponent<engine::AudioSource>(); source && source->isMusic && !o->isDestroyed())
            ++players;
    if (players != 1) faults.push_back(std::to_string(players) + " music players");
}

void FrameInvariants::checkNumbers(const engine::Engine& e, std::vector<std::string>& faults) {
    for (const engine::GameObject* o : e.objects.all()) {
        const engine::Transform& t = o->transform();
        if (!finite(t.localPosition) || !finite(t.localRotation) || !finite(t.localScale))
            faults.push_back("a transform that is not a number: " + o->name);
        if (const auto* body = o->getComponent<engine::Rigidbody>(); body && (!finite(body->velocity()) || !finite(body->angularVelocity())))
            faults.push_back("a velocity that is not a number: " + o->name);
    }
}

}  // namespace bench
