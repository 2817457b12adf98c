// Recorded input, one event a line, replayed frame by frame. Frames count
// from 1 (the first frame of the run). Format, version 1:
//
//   # pocketputt replay 1
//   <frame> dt <seconds>                                  this frame's duration
//   <frame> touch <finger> <x> <y> <began|moved|stationary|ended|cancelled> [tapcount]
//   <frame> press <finger> <x> <y> <nframes> [tapcount]   began, held, ended on the last frame
//   <frame> key <escape|left|right|up|down|space|a|d|enter|f1> <down|up>
//   <frame> mouse <0|1|2> <down|up> [<x> <y>]             button 0 is finger 0
//
// Positions are pixels from the lower-left corner. A finger that is down stays
// down, stationary, until a later line moves or lifts it. Numbers outside the
// ranges below are refused, naming the line and the value.
#pragma once
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {

// The ranges a script's numbers must lie in.
inline constexpr std::int64_t kLastFrame = 100'000'000;    // over 19 days at 60 frames a second
inline constexpr float kLongestDt = 10;                    // seconds
inline constexpr int kHighestFinger = 1 << 30;            // the window's touch ids reach this far
inline constexpr float kFarthestPixel = 1'000'000;         // either way from the corner
inline constexpr int kMostTaps = 1000;
inline constexpr int kLongestPress = 1'000'000;           // frames

struct ReplayEvent {
    enum class Kind { Touch, Key, Mouse } kind = Kind::Touch;
    Touch touch;
    Key key = Key::Escape;
    int button = 0;
    bool down = false;
    std::optional<Vec2> position;
};

class Replay {
public:
    // Returns false with `error` naming the line that is wrong.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::filesystem::path& file, std::string& error);

    // Feeds this frame's events into the input (between beginFrame and endFrame).
    void apply(std::int64_t frame, Input& input) const;
    std::optional<float> dtFor(std::int64_t frame) const;
    std::int64_t lastFrame() const { return lastFrame_; }

private:
    std::map<std::int64_t, std::vector<ReplayEvent>> events_;
    std::map<std::int64_t, float> dts_;
    std::int64_t lastFrame_ = 0;
};

// Writes a live session's input in the replay format.
class Recorder {
public:
    bool open(const std::filesystem::path& file, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    void frameDuration(std::int64_t frame, float dt);
    void touch(std::int64_t frame, const Touch& t);
    void key(std::int64_t frame, Key k, bool down);
    void mouse(std::int64_t frame, int button, bool down);
    void close();

private:
    std::ofstream out_;
};

}  // namespace engine
