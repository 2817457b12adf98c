// The game's command line, run as a player or a tool would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "support/EngineFixture.h"

namespace {

// These tests run the game through runGame with a built argument string and a file that catches
// its output, then judge the run from outside: by its exit code, the text it printed and the JSON
// dump it left. Every run keeps its preferences file in a fresh temporary folder, so no saved
// settings carry over from elsewhere. The dump is parsed again as strict JSON, so a malformed one
// fails the test as surely as a missing key.
TEST(CommandLineTest, AHeadlessRunOfTheFirstSceneWritesTheDump) {
    const auto dir = testsupport::freshTempDir("run");
    const auto dump = dir / "out.json";
    const int code = testsupport::runGame("--headless --frames 5 --prefs \"" + (dir / "p.sqlite").string() + "\" --dump \"" + dump.string() + "\"",
                                          dir / "log.txt");
    // This has to stop the test, because parse throws on text that is not JSON and would hide the
    // real cause, which is in the log.
    ASSERT_EQ(code, 0) << testsupport::readFile(dir / "log.txt");
    const auto j = nlohmann::json::parse(testsupport::readFile(dump));
    EXPECT_EQ(j["frame"], 5);
    for (const char* key : {"scene", "objects", "statics", "gui", "prefs", "log", "sounds", "quit", "openedUrls"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_TRUE(j["scene"].contains("name"));
    EXPECT_TRUE(j["scene"].contains("buildIndex"));
}

TEST(CommandLineTest, BadFlagsAndMissingFilesEndWithAClearMessage) {
    const auto dir = testsupport::freshTempDir("flags");
    // Each pair holds the arguments and a piece of text the output must contain. The two long
    // scene numbers overflow differently: 99999999999 is past 32 bits but fits 64, while
    // 99999999999999999999 fits neither. The last case gives a folder as the replay, a path that
    // exists but holds no text to read.
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --size 12", "--size"},
        {"--headless --scene \"No Such Level\"", "No Such Level"},
        {"--headless --scene 99999999999", "--scene 99999999999"},
        {"--headless --game nope", "no game named"},
        {"--headless --replay /nonexistent/replay.txt", "cannot read the replay"},
        {"--headless --frames -3", "--frames"},
        {"--headless --scene 99999999999999999999", "--scene 99999999999999999999"},
        {"--headless --size 1280x720abc", "--size"},
        {"--headless --size 99999999999x720", "--size"},
        {"--headless --replay \"" + dir.string() + "\"", "cannot read the replay"},
    };
    for (const auto& [args, expected] : cases) {
        const auto out = dir / "out.txt";
        const int code = testsupport::runGame(args + " --prefs \"" + (dir / "p.sqlite").string() + "\"", out);
        EXPECT_NE(code, 0) << args;
        EXPECT_NE(testsupport::readFile(out).find(expected), std::string::npos) << args << ": " << testsupport::readFile(out);
    }
}

}  // namespace

namespace {

// A damaged file's bytes reach the log in its parse error; the dump (JSON,
// so UTF-8) is still written, with those bytes escaped.
TEST(CommandLineTest, ADamagedSceneStillLeavesADumpWithTheBadBytesEscaped) {
    const auto dir = testsupport::freshTempDir("damaged");
    std::filesystem::create_directories(dir / "games");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "games" / "default.json") << R"({"scenes":["Bin"]})";
    // The byte c3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it,
    // and ff occurs nowhere in UTF-8. Binary mode keeps the bytes as written.
    std::ofstream(dir / "scenes" / "Bin.json", std::ios::binary) << "{\"objects\": [\xc3\x28\xff]}";
    const auto dump = dir / "out.json";
    const int code = testsupport::runGame("--headless --frames 3 --assets \"" + dir.string() + "\" --prefs \"" + (dir / "p.sqlite").string() +
                                              "\" --dump \"" + dump.string() + "\"",
                                          dir / "log.txt");
    EXPECT_EQ(code, 3) << testsupport::readFile(dir / "log.txt");
    const auto j = nlohmann::json::parse(testsupport::readFile(dump));
    ASSERT_FALSE(j["log"].empty());
    const std::string last = j["log"].back()["text"];
    EXPECT_NE(last.find("Bin.json"), std::string::npos) << last;
    // The dump has already been decoded here, so the backslash and "xc3" are four real characters
    // of the log text, not a JSON escape.
    EXPECT_NE(last.find("\\xc3"), std::string::npos) << last;
    EXPECT_EQ(j["logDropped"], 0);
}

}  // namespace
