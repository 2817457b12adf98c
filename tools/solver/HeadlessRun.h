// Runs of the real game headless, one forked process each (so every run
// starts from a fresh process, exactly as `pocketputt --headless` does), and
// what their dumps say about the hole.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <glm/vec3.hpp>

namespace solver {

// Where the touch controls and the help screen's "Start" sit, touch pixels
// (from the lower-left corner), as the level's first frames draw them.
struct Controls {
    glm::vec2 stickCentre{0};
    float stickReach = 0;                     // pixels from the centre to a full deflection
    glm::vec2 shotButton{0};
    std::optional<glm::vec2> startButton;    // the controls help's "Start"
    int maxHits = 0;
};

// The end of one run: the game lay still after the script's last line.
struct Outcome {
    bool ran = false;             // the game ran and wrote its dump
    std::int64_t frame = 0;       // the last frame of the run
    bool cleared = false;
    int hits = 0;
    int credits = 0;
    glm::vec3 ball{0}, cup{0};
    std::int64_t lastOutOfCourse = -1;   // frame of the last "OutOfCourse" sound, -1: none
    float distanceToCup() const;
};

class HeadlessRuns {
public:
    HeadlessRuns(std::string game, std::string level, std::filesystem::path workDir, int jobs);

    // The controls of the level, from a short run with no input.
    std::optional<Controls> controls();
    // Each script (a whole replay) played to its end, `jobs` at a time.
    std::vector<Outcome> play(const std::vector<std::string>& scripts);

private:
    // The dump after `frames` frames of the game driven by `script` (none if empty).
    std::optional<nlohmann::json> dumpAfter(std::int64_t frames, const std::string& script);

    std::string game_, level_;
    std::filesystem::path dir_;
    int jobs_;
};

}  // namespace solver
