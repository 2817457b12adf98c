/*
 * Turns a text script of input into events filed by frame, plays them into an Input, and writes
 * scripts in the same format from a live session. Replay::parse splits each line into words,
 * checks the numbers against their ranges and stores the result in events_ or dts_; a last pass
 * rejects key and button releases that have no press. apply and dtFor then only look up the
 * current frame, so parse or load must come first. Recorder sends its lines to one stream, which
 * open prepares.
 */
#include "engine/Replay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <type_traits>

#include "engine/JsonFile.h"

namespace engine {

namespace {
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The whole word must be a number: from_chars stops at the first character it can't use, so "12x"
// leaves p short of end and fails. It accepts no leading plus sign and ignores the locale.
template <class T>
bool number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// from_chars also reads "inf" and "nan"; they are refused here.
bool finiteFloat(const std::string& s, float& out) { return number(s, out) && std::isfinite(out); }

// A key or button line, kept for the check that every release follows a press.
struct Change {
    std::int64_t frame;
    int line;
    bool isKey;
    int which;      // the key's index or the button
    bool down;
};

// The number of the first line that releases a key or button that is not
// down at that frame (the input ignores such a release), or 0. Lines need
// not come in frame order; within a frame they count in the order written.
int firstLoneRelease(std::vector<Change> changes) {
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.frame < b.frame; });
    std::array<bool, std::size_t(Key::Count)> keyHeld{};
    std::array<bool, 3> buttonHeld{};
    for (const Change& c : changes) {
        // A button fits the array because parse admits only 0 to 2 before it adds a Change.
        bool& held = c.isKey ? keyHeld[std::size_t(c.which)] : buttonHeld[std::size_t(c.which)];
        if (!c.down && !held) return c.line;
        held = c.down;
    }
    return 0;
}
}  // namespace

bool Replay::load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!readTextFile(file, text)) {
        error = "cannot read the replay " + file.string() + " (no such file, or not a file)";
        return false;
    }
    if (!parse(text, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Stops at the first bad line. Events are stored as each line passes, so after a false return
// those of the earlier lines are still in the maps.
bool Replay::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<Change> changes;
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // "" when word `s` reads as a number from low to high into `out`, else what was expected.
    auto read = [](const std::string& s, auto low, auto high, const std::string& what, auto& out) -> std::string {
        // The type of `out` picks the parser and the type of `low` the message format: fixed with
        // no decimals prints the pixel limit as 1000000, not 1e+06.
        bool ok = false;
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(out)>>) ok = finiteFloat(s, out);
        else ok = number(s, out);
        if (ok && out >= low && out <= high) return {};
        std::ostringstream why;
        if constexpr (std::is_floating_point_v<decltype(low)>) why << std::fixed << std::setprecision(0);
        why << "expected " << what << " from " << low << " to " << high << ", got \"" << s << "\"";
        return why.str();
    };
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so errors give the line's number in
        // the file.
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto w = words(line);
        if (w.empty()) continue;
        std::int64_t frame = 0;
        if (auto why = read(w[0], std::int64_t(1), kLastFrame, "a frame number", frame); !why.empty()) return bad(why);
        if (w.size() < 2) return bad("expected an event after the frame number");
        const std::string& kind = w[1];
        if (kind == "dt") {
            float dt;
            if (w.size() != 3) return bad("expected \"dt <seconds>\"");
            if (auto why = read(w[2], 0.0f, kLongestDt, "dt seconds", dt); !why.empty()) return bad(why);
            // A later dt line for the same frame replaces this one.
            dts_[frame] = dt;
        } else if (kind == "touch" || kind == "press") {
            Touch t;
            float x, y;
            if (w.size() < 6 || w.size() > 7)
                return bad("expected \"" + kind + " <finger> <x> <y> " + (kind == "touch" ? "<phase>" : "<nframes>") + " [tapcount]\"");
            // The three reads run in this order before the loop body looks at any result; the
            // first failure is the one reported.
            for (const std::string& why : {read(w[2], 0, kHighestFinger, "a finger id", t.fingerId),
                                           read(w[3], -kFarthestPixel, kFarthestPixel, "an x position in pixels", x),
                                           read(w[4], -kFarthestPixel, kFarthestPixel, "a y position in pixels", y)})
                if (!why.empty()) return bad(why);
            t.position = {x, y};
            if (w.size() == 7)
                if (auto why = read(w[6], 1, kMostTaps, "a tap count", t.tapCount); !why.empty()) return bad(why);
            if (kind == "touch") {
                if (!parseTouchPhase(w[5], t.phase)) return bad("unknown touch phase \"" + w[5] + "\"");
                events_[frame].push_back({ReplayEvent::Kind::Touch, t});
            } else {
                // A press becomes two touches, Began on its own frame and Ended on frame + n - 1:
                // "10 press 0 50 60 3" begins on frame 10 and ends on frame 12. With n = 1 both
                // would fall on one frame, hence the minimum of 2.
                int n = 0;
                if (auto why = read(w[5], 2, kLongestPress, "the frames of a press (it lasts at least 2 frames)", n); !why.empty()) return bad(why);
                t.phase = TouchPhase::Began;
                events_[frame].push_back({ReplayEvent::Kind::Touch, t});
                t.phase = TouchPhase::Ended;
                // Both bounded above, so the sum cannot overflow.
                events_[frame + n - 1].push_back({ReplayEvent::Kind::Touch, t});
                // The end lies after the line's own frame, which is all that the update at the
                // bottom of the loop covers.
                lastFrame_ = std::max(lastFrame_, frame + n - 1);
            }
        } else if (kind == "key") {
            ReplayEvent e;
            e.kind = ReplayEvent::Kind::Key;
            if (w.size() != 4 || !parseKey(w[2], e.key) || (w[3] != "down" && w[3] != "up")) return bad("expected \"key <name> <down|up>\"");
            e.down = w[3] == "down";
            events_[frame].push_back(e);
            changes.push_back({frame, lineNo, true, int(e.key), e.down});
        } else if (kind == "mouse") {
            ReplayEvent e;
            e.kind = ReplayEvent::Kind::Mouse;
            if ((w.size() != 4 && w.size() != 6) || (w[3] != "down" && w[3] != "up")) return bad("expected \"mouse <0|1|2> <down|up> [x y]\"");
            if (auto why = read(w[2], 0, 2, "a mouse button", e.button); !why.empty()) return bad(why);
            e.down = w[3] == "down";
            if (w.size() == 6) {
                float x, y;
                for (const std::string& why : {read(w[4], -kFarthestPixel, kFarthestPixel, "an x position in pixels", x),
                                               read(w[5], -kFarthestPixel, kFarthestPixel, "a y position in pixels", y)})
                    if (!why.empty()) return bad(why);
                // Left unset when the line has no coordinates; apply then looks for a held finger
                // 0.
                e.position = Vec2{x, y};
            }
            events_[frame].push_back(e);
            changes.push_back({frame, lineNo, false, e.button, e.down});
        } else {
            return bad("unknown event \"" + kind + "\"");
        }
        lastFrame_ = std::max(lastFrame_, frame);
    }
    // Lines may be out of frame order, so this check has to wait for the whole text. lineNo is set
    // back so that the message names the release and not the last line read.
    if (const int lone = firstLoneRelease(std::move(changes))) {
        lineNo = lone;
        return bad("releases a key or button that is not down then: give it a \"down\" line at an earlier frame");
    }
    return true;
}

void Replay::apply(std::int64_t frame, Input& input) const {
    auto it = events_.find(frame);
    if (it == events_.end()) return;
    for (const ReplayEvent& e : it->second) {
        switch (e.kind) {
            case ReplayEvent::Kind::Touch: input.setTouch(e.touch); break;
            case ReplayEvent::Kind::Key: input.setKey(e.key, e.down); break;
            case ReplayEvent::Kind::Mouse:
                input.setMouseButton(e.button, e.down);
                // Button 0 also drives finger 0. Its position is the line's own, else that of
                // finger 0 if it is held, else (0, 0); so "20 mouse 0 up" lifts a held finger
                // where it is.
                if (e.button == 0) {
                    Touch t;
                    t.fingerId = 0;
                    t.position = e.position.value_or(Vec2{0, 0});
                    for (const Touch& held : input.heldFingers())
                        if (held.fingerId == 0 && !e.position) t.position = held.position;
                    t.phase = e.down ? TouchPhase::Began : TouchPhase::Ended;
                    input.setTouch(t);
                }
                break;
        }
    }
}

std::optional<float> Replay::dtFor(std::int64_t frame) const {
    auto it = dts_.find(frame);
    if (it == dts_.end()) return std::nullopt;
    return it->second;
}

bool Recorder::open(const std::filesystem::path& file, std::string& error) {
    out_.open(file, std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + file.string();
        return false;
    }
    // The leading # makes parse skip this line as a comment.
    out_ << "# pocketputt replay 1\n";
    // Nine significant digits let a float read back as exactly the same value.
    out_ << std::setprecision(9);
    return true;
}

// Once the stream has failed, this and the other writers drop their lines without reporting it.
void Recorder::frameDuration(std::int64_t frame, float dt) {
    if (out_) out_ << frame << " dt " << dt << '\n';
}

void Recorder::touch(std::int64_t frame, const Touch& t) {
    if (out_)
        out_ << frame << " touch " << t.fingerId << ' ' << t.position.x << ' ' << t.position.y << ' ' << touchPhaseName(t.phase) << ' '
             << t.tapCount << '\n';
}

void Recorder::key(std::int64_t frame, Key k, bool down) {
    if (out_) out_ << frame << " key " << keyName(k) << (down ? " down" : " up") << '\n';
}

void Recorder::mouse(std::int64_t frame, int button, bool down) {
    if (out_) out_ << frame << " mouse " << button << (down ? " down" : " up") << '\n';
}

void Recorder::close() {
    if (out_.is_open()) out_.close();
}

}  // namespace engine
