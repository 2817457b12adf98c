#include "engine/Log.h"

#include <cstdio>

namespace engine::log {
namespace {
std::vector<LogLine>& store() {
    static std::vector<LogLine> lines;
    return lines;
}
std::function<void(const LogLine&)>& sink() {
    static std::function<void(const LogLine&)> s = stderrSink;
    return s;
}
}  // namespace

void write(LogLevel level, std::string_view text) {
    store().push_back({level, std::string(text)});
    if (sink()) sink()(store().back());
}
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& lines() { return store(); }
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
