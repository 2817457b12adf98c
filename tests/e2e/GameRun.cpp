#include "e2e/GameRun.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace e2e {

std::filesystem::path script(const std::string& name) { return std::filesystem::path(POCKETPUTT_TEST_DATA) / "e2e" / name; }

nlohmann::json play(const Run& run) {
    // One folder per run: a later run must not see an earlier run's credits.
    static int runs = 0;
    const std::filesystem::path dir = testsupport::freshTempDir("run" + std::to_string(++runs));
    std::string args = "--headless --frames " + std::to_string(run.frames) + " --dump \"" + (dir / "dump.json").string() +
                       "\" --prefs \"" + (dir / "prefs.sqlite").string() + "\"";
    if (run.scene) args += " --scene \"" + *run.scene + "\"";
    if (run.replay) args += " --replay \"" + run.replay->string() + "\"";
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

}  // namespace e2e
