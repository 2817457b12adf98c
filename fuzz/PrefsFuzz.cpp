// A preferences file of any bytes: opened (or set aside), read, written and
// listed for the dump, with no crash, and every text the dump would hold
// valid UTF-8. SQLite needs a file, so each input is written to one first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Reflect.h"

namespace fs = std::filesystem;

namespace {
fs::path storePath() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("pocketputt-fuzz-prefs-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir / "prefs.sqlite3";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setSink({});
    engine::log::clear();
    const fs::path path = storePath();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) fs::remove_all(entry.path(), ec);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        engine::Prefs prefs;
        prefs.setBusyTimeout(std::chrono::milliseconds(0));
        prefs.open(path);
        engine::Json dump = engine::Json::object();
        for (const auto& [key, value] : prefs.allInt64()) dump[engine::log::printable(key)] = value;
        (void)prefs.getInt("Credits");
        prefs.addInt64("Credits", 100);
        prefs.addInt64("Credits", INT64_MAX);
        prefs.setInt("Level 1", 3);
        engine::Json log = engine::Json::array();
        for (const engine::LogLine& l : engine::log::lines()) log.push_back(l.text);
        // Throws, and so fails the run, on any text that is not valid UTF-8.
        (void)dump.dump();
        (void)log.dump();
    }
    return 0;
}
