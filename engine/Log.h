// Diagnostic log: every line the game writes, kept in order for the dump and
// echoed to a sink (stderr in headless runs, stdout in the window).
#pragma once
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
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Every line since start-up (or the last clear), oldest first.
const std::vector<LogLine>& lines();
void clear();

// Where lines are echoed as they are written; an empty function echoes nothing.
void setSink(std::function<void(const LogLine&)> sink);
// The sink used unless told otherwise: "[error] text" to stderr.
void stderrSink(const LogLine& line);

const char* levelName(LogLevel level);
}  // namespace log

}  // namespace engine
