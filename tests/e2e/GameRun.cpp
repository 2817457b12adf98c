#include "e2e/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace e2e {

std::filesystem::path script(const std::string& name) { return std::filesystem::path(POCKETPUTT_TEST_DATA) / "e2e" / name; }

namespace {

// Taps at 1280 x 720, in touch pixels (from the lower-left corner), from the
// main menu into the store, the next skin chosen, on to level selection and
// the level's tile. The keeper loads a level picked there 1.0 s after the tap.
std::string menuTaps(int level) {
    const int tileX = 428 + 140 * (level - 1);   // the first row of tiles, centres 140 px apart
    return "10 press 0 1122 333 2\n"            // "Store" on the main menu
           "20 press 0 1072 312 2\n"            // the next skin
           "30 press 0 678 170 2\n"             // "Select"
           "40 press 0 1142 56 2\n"             // "Play" in the store
           "53 press 0 " + std::to_string(tileX) + " 584 2\n";   // the level's tile: its first frame is 115
}

// The script with every frame number moved on by `offset`.
std::string shifted(const std::string& script, int offset) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        if (digits > 0) line = std::to_string(std::stoi(line.substr(0, digits)) + offset) + line.substr(digits);
        out << line << "\n";
    }
    return out.str();
}

// The run's script after the way through the menus, as one replay in `dir`.
std::filesystem::path throughTheMenus(const Run& run, const std::filesystem::path& dir) {
    const std::string prefix = "Level ";
    EXPECT_TRUE(run.scene && run.scene->rfind(prefix, 0) == 0) << "a skinned run starts in a level";
    const int level = run.scene ? std::atoi(run.scene->c_str() + prefix.size()) : 1;
    const std::filesystem::path combined = dir / "skinned.replay";
    std::ofstream out(combined);
    out << "# pocketputt replay 1\n" << menuTaps(level);
    if (run.replay) out << shifted(testsupport::readFile(*run.replay), kMenuFrames);
    return combined;
}

}  // namespace

nlohmann::json play(const Run& run) {
    // One folder per run: a later run must not see an earlier run's credits.
    static int runs = 0;
    const std::filesystem::path dir = testsupport::freshTempDir("run" + std::to_string(++runs));
    const int frames = run.frames + (run.skinned ? kMenuFrames : 0);
    std::string args = "--headless --frames " + std::to_string(frames) + " --dump \"" + (dir / "dump.json").string() +
                       "\" --prefs \"" + (dir / "prefs.sqlite").string() + "\" --game \"" + run.game + "\"";
    if (run.skinned) args += " --replay \"" + throughTheMenus(run, dir).string() + "\"";
    else {
        if (run.scene) args += " --scene \"" + *run.scene + "\"";
        if (run.replay) args += " --replay \"" + run.replay->string() + "\"";
    }
    const int code = testsupport::runGame(args, dir / "output.txt");
    EXPECT_EQ(code, 0) << testsupport::readFile(dir / "output.txt");
    return nlohmann::json::parse(testsupport::readFile(dir / "dump.json"), nullptr, false);
}

const nlohmann::json* object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

int countNamed(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["name"] == name;
    return n;
}

const nlohmann::json* fieldsOf(const nlohmann::json& dump, const std::string& objectName, const std::string& type) {
    const nlohmann::json* o = object(dump, objectName);
    if (!o) return nullptr;
    for (const auto& c : (*o)["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

const nlohmann::json* guiEntry(const nlohmann::json& dump, const std::string& kind, const std::string& text) {
    for (const auto& g : dump["gui"])
        if (g["kind"] == kind && g["text"] == text) return &g;
    return nullptr;
}

bool drew(const nlohmann::json& dump, const std::string& kind, const std::string& text) { return guiEntry(dump, kind, text) != nullptr; }

std::vector<std::string> errors(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& l : dump["log"])
        if (l["level"] == "error") out.push_back(l["text"].get<std::string>());
    return out;
}

std::string sceneParamName(const ::testing::TestParamInfo<std::string>& scene) {
    std::string name = scene.param;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

}  // namespace e2e
