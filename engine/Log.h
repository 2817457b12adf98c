// Diagnostic log: the lines the game writes, kept in order for the dump and
// echoed to a sink (stderr in headless runs, stdout in the window). A long
// run keeps its first kKeptFirstLines lines and its latest kKeptLatestLines,
// counting those dropped in between, so the log never grows without end.
// Every line is valid UTF-8: bytes that are not are written as \xNN.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
inline constexpr std::size_t kKeptFirstLines = 500;
inline constexpr std::size_t kKeptLatestLines = 1500;

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// The kept lines since start-up (or the last clear), oldest first: the first
// ones, then the latest ones.
std::vector<LogLine> lines();
// How many lines were written between the first kept and the latest kept.
std::size_t droppedLines();
void clear();

// Where lines are echoed as they are written; an empty function echoes nothing.
void setSink(std::function<void(const LogLine&)> sink);
// The sink used unless told otherwise: "[error] text" to stderr.
void stderrSink(const LogLine& line);

const char* levelName(LogLevel level);

// `text` with every byte that is not part of valid UTF-8 written as \xNN
// (file names and damaged files can hold any bytes; the dump is JSON).
std::string printable(std::string_view text);
}  // namespace log

}  // namespace engine
