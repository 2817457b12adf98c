/*
 * Each message goes through write, which takes the next slot of one process-wide FirstAndLatest
 * store, fills it with the level and the escaped text, then hands that same slot to the current
 * sink. The store and the sink are function-local statics, so both exist by the time the first
 * line is logged, even from another static's constructor.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/FirstAndLatest.h"

namespace engine::log {
namespace {
FirstAndLatest<LogLine>& store() {
    static FirstAndLatest<LogLine> s(kKeptFirstLines, kKeptLatestLines);
    return s;
}
std::function<void(const LogLine&)>& sink() {
    static std::function<void(const LogLine&)> s = stderrSink;
    return s;
}

// Length of the valid UTF-8 sequence at text[i], or 0 if the byte there starts none.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (b >= 0xc2 && b <= 0xdf) n = 2;
    else if (b == 0xe0) n = 3, low = 0xa0;           // no overlong forms
    else if (b == 0xed) n = 3, high = 0x9f;          // no surrogates
    else if (b >= 0xe1 && b <= 0xef) n = 3;
    else if (b == 0xf0) n = 4, low = 0x90;
    else if (b >= 0xf1 && b <= 0xf3) n = 4;
    else if (b == 0xf4) n = 4, high = 0x8f;          // nothing above U+10FFFF
    else return 0;
    // The length test comes first so that no byte past the end is read. A text ending in e2 82
    // asks for three bytes, gets 0 here, and printable then escapes e2 and 82 one by one.
    if (i + n > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    return n;
}
}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = sequenceLength(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Room for a backslash, x, two hex digits and the terminator. The cast to unsigned
            // char keeps a byte such as ff from widening to a negative int and printing as
            // ffffffff.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
            out += escaped;
            ++i;
        }
    }
    return out;
}

void write(LogLevel level, std::string_view text) {
    LogLine& line = store().next();
    line.level = level;
    line.text = printable(text);
    // Calling an empty std::function throws, so the test is what lets setSink take an empty one to
    // silence the echo.
    if (sink()) sink()(line);
}
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

std::vector<LogLine> lines() { return store().entries(); }
std::size_t droppedLines() { return store().dropped(); }
void clear() { store().clear(); }
void setSink(std::function<void(const LogLine&)> s) { sink() = std::move(s); }

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void stderrSink(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", levelName(line.level), line.text.c_str());
}

}  // namespace engine::log
