/*
 * Forks the game for a replay script, waits for the child and turns the JSON dump it leaves behind
 * into typed results. Parent and child share nothing but files in the work directory, which are
 * named by slot. The controls are probed one run at a time in slot 0, while whole scripts run side
 * by side in slots 1 to `jobs_`. A run that crashes, exits non-zero or leaves no readable dump
 * gives an empty result instead of an error.
 */
#include "tools/solver/HeadlessRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/JsonFile.h"

namespace solver {

namespace {

using nlohmann::json;

struct RunFiles {
    std::filesystem::path replay, dump, prefs;
};

// Two runs alive at once must never share a slot, or they would overwrite each other's replay,
// dump and preferences.
RunFiles filesFor(const std::filesystem::path& dir, std::size_t slot) {
    const std::string stem = "run" + std::to_string(slot);
    return {dir / (stem + ".replay"), dir / (stem + ".json"), dir / (stem + ".sqlite")};
}

// Starts the game headless in a child process; returns its id, or -1.
pid_t startRun(const std::string& game, const std::string& level, const RunFiles& f, std::optional<std::int64_t> frames, bool withReplay) {
    // With the old dump gone, a run that dies early cannot be credited with the result of the run
    // before it in this slot.
    std::filesystem::remove(f.dump);
    std::filesystem::remove(f.prefs);   // every run starts with no credits
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: quiet, then the same run as the game's command line makes.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    app::Options o;
    o.headless = true;
    o.game = game;
    o.scene = level;
    o.frames = frames;
    o.dumpFile = f.dump.string();
    o.prefsPath = f.prefs.string();
    if (withReplay) o.replayFile = f.replay.string();
    // _exit skips the exit handlers and stdio buffers copied from the parent by fork, which would
    // otherwise run or be written a second time here.
    _exit(app::runGame(o));
}

std::optional<json> readDump(const std::filesystem::path& file) {
    std::string error;
    std::optional<json> dump = engine::readJsonFile(file, error);
    if (!dump || !dump->is_object()) return std::nullopt;
    return dump;
}

// The pointer leads into `dump`, so it is good only while that document lives. The first object of
// that name wins.
const json* objectNamed(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

const json* fieldsOf(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

// A null object counts as lying at the origin.
glm::vec3 positionOf(const json* object) {
    if (!object) return glm::vec3(0);
    const json& p = (*object)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The centre of a rectangle (x, y, width, height) in touch pixels.
glm::vec2 centreOf(const json& rect) {
    return {rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2};
}

Outcome outcomeOf(const json& dump) {
    Outcome out;
    out.ran = true;
    out.frame = dump["frame"].get<std::int64_t>();
    const json& hole = dump["statics"]["GolfGameManager"];
    // These three fall back to a default when the key is absent, so a hole whose statics were
    // never written reads as not cleared with no hits.
    out.cleared = hole.value("gameClear", false);
    out.hits = hole.value("noOfHits", 0);
    out.credits = dump["prefs"].value("Credits", 0);
    out.ball = positionOf(objectNamed(dump, "ball(Clone)"));
    out.cup = positionOf(objectNamed(dump, "Cup"));
    // Later entries overwrite earlier ones, which leaves the last matching sound in the list.
    for (const json& s : dump["sounds"])
        if (s["clip"] == "OutOfCourse") out.lastOutOfCourse = s["frame"].get<std::int64_t>();
    return out;
}

}  // namespace

float Outcome::distanceToCup() const { return glm::length(ball - cup); }

HeadlessRuns::HeadlessRuns(std::string game, std::string level, std::filesystem::path workDir, int jobs)
    : game_(std::move(game)), level_(std::move(level)), dir_(std::move(workDir)), jobs_(jobs < 1 ? 1 : jobs) {
    std::filesystem::create_directories(dir_);
}

// Works in up to two runs: the first finds out whether a "Start" button is showing, the second
// taps it and reads the controls behind it. Without such a button the first dump serves for both.
std::optional<Controls> HeadlessRuns::controls() {
    // The controls help, where a level has one, holds the game until "Start"
    // is tapped: the controls take their places once it is gone.
    std::optional<json> dump = dumpAfter(5, "");
    if (!dump) return std::nullopt;
    Controls c;
    const float screenHeight = (*dump)["screen"][1].get<float>();
    for (const json& g : (*dump)["gui"])
        if (g["kind"] == "button" && g["text"] == "Start") {
            const glm::vec2 gui = centreOf(g["rect"]);   // GUI rectangles count y from the top
            // The flip turns a GUI centre into a touch position: on a 720 pixel high screen, a
            // button with y 300 and height 40 has its centre at 320 and is tapped at 400.
            c.startButton = glm::vec2(gui.x, screenHeight - gui.y);
        }
    // The tap begins at frame 10 and lasts 3 frames, well before the dump at frame 30.
    if (c.startButton) dump = dumpAfter(30, "# pocketputt replay 1\n10 press 0 " + std::to_string(int(c.startButton->x)) + " " +
                                                std::to_string(int(c.startButton->y)) + " 3\n");
    if (!dump) return std::nullopt;
    const json* stick = objectNamed(*dump, "Camera");
    const json* shot = objectNamed(*dump, "Shoot");
    if (!stick || !shot || !fieldsOf(*stick, "JoystickCS") || !fieldsOf(*shot, "ImageElement")) return std::nullopt;
    const json& stickFields = *fieldsOf(*stick, "JoystickCS");
    c.stickCentre = {stickFields["guiCenter"][0].get<float>(), stickFields["guiCenter"][1].get<float>()};
    c.stickReach = stickFields["guiTouchOffset"][0].get<float>();
    c.shotButton = centreOf((*fieldsOf(*shot, "ImageElement"))["pixelInset"]);
    for (const json& o : (*dump)["objects"])
        if (const json* manager = fieldsOf(o, "GolfGameManager")) c.maxHits = manager->value("maxHits", 0);
    // A stick without reach cannot be steered, and a level without a hit limit would give the
    // solver no shots to search.
    if (c.stickReach <= 0 || c.maxHits <= 0) return std::nullopt;
    return c;
}

std::optional<json> HeadlessRuns::dumpAfter(std::int64_t frames, const std::string& script) {
    const RunFiles f = filesFor(dir_, 0);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the child is started to read it.
    std::ofstream(f.replay) << script;
    const pid_t pid = startRun(game_, level_, f, frames, !script.empty());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return readDump(f.dump);
}

// Outcomes keep the order of the scripts, whatever order the children end in. A script whose run
// fails keeps a default Outcome, with `ran` false.
std::vector<Outcome> HeadlessRuns::play(const std::vector<std::string>& scripts) {
    std::vector<Outcome> outcomes(scripts.size());
    std::map<pid_t, std::size_t> running;   // child -> script
    auto collectOne = [&] {
        int status = 0;
        // This waits for whichever child ends first, and the map tells which script it played. A
        // pid that is not in the map is passed over.
        const pid_t pid = wait(&status);
        const auto it = running.find(pid);
        if (it == running.end()) return;
        const std::size_t i = it->second;
        running.erase(it);
        const RunFiles f = filesFor(dir_, i % std::size_t(jobs_) + 1);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            if (const std::optional<json> dump = readDump(f.dump)) outcomes[i] = outcomeOf(*dump);
    };
    // With two jobs, scripts 0, 1 and 2 use slots 1, 2 and 1. Script 2 therefore waits for script
    // 0 even when script 1 has already finished, because the dump of script 0 must be read before
    // its slot is reused.
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        // Slot i % jobs is free once the run before it in that slot is collected.
        while (running.size() >= std::size_t(jobs_) ||
               std::any_of(running.begin(), running.end(), [&](const auto& r) { return r.second % jobs_ == i % jobs_; }))
            collectOne();
        const RunFiles f = filesFor(dir_, i % std::size_t(jobs_) + 1);
        std::ofstream(f.replay) << scripts[i];
        // No frame limit is given here, unlike the probing runs.
        const pid_t pid = startRun(game_, level_, f, std::nullopt, true);
        if (pid > 0) running[pid] = i;
    }
    while (!running.empty()) collectOne();
    return outcomes;
}

}  // namespace solver
