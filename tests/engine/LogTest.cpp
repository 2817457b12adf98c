// The log: bounded however long the run, and always valid UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

using namespace engine;

namespace {

// The log is one for the whole process, reached through free functions, so each test must start
// with it empty and leave it empty for the next. Members marked protected are open to the classes
// TEST_F derives from this one.
class LogTest : public ::testing::Test {
protected:
    LogTest() {
        log::clear();
        // With an empty sink the thousands of lines written below are only kept in memory. The
        // destructor puts stderrSink back, so tests that run later in the same process print their
        // log again.
        log::setSink({});
    }
    ~LogTest() override {
        log::clear();
        log::setSink(log::stderrSink);
    }
};

// A long run keeps the first lines (start-up, loading) and the latest (what
// led to the end), and counts what it dropped between them.
TEST_F(LogTest, KeepsTheFirstAndLatestLinesAndCountsTheDropped) {
    const std::size_t kept = log::kKeptFirstLines + log::kKeptLatestLines;
    // The sizes sit on both sides of the limit: far from full, exactly full with nothing dropped,
    // one line over, and many over.
    for (const std::size_t written : {std::size_t(3), kept, kept + 1, kept + 12345}) {
        SCOPED_TRACE(written);
        log::clear();
        for (std::size_t i = 0; i < written; ++i) log::info("line " + std::to_string(i));
        const auto lines = log::lines();
        // The subtraction is unsigned, so it is done only when written exceeds kept; 3 - kept
        // would wrap to a huge count.
        const std::size_t dropped = written > kept ? written - kept : 0;
        ASSERT_EQ(lines.size(), written - dropped);
        EXPECT_EQ(log::droppedLines(), dropped);
        EXPECT_EQ(lines.front().text, "line 0");
        EXPECT_EQ(lines.back().text, "line " + std::to_string(written - 1));
        if (dropped > 0) {
            EXPECT_EQ(lines[log::kKeptFirstLines - 1].text, "line " + std::to_string(log::kKeptFirstLines - 1));
            // With one line dropped, the line numbered kKeptFirstLines is the missing one, and its
            // place holds the next.
            EXPECT_EQ(lines[log::kKeptFirstLines].text, "line " + std::to_string(log::kKeptFirstLines + dropped)) << "the latest run on in order";
        }
    }
}

TEST_F(LogTest, BytesThatAreNotUtf8AreWrittenAsEscapes) {
    // Each pair is the bytes logged and the text expected; "\\xff" is four plain characters. Among
    // the bad ones, ed a0 80 would decode to U+D800 and f4 90 80 80 to U+110000, one past the last
    // code point. A hex escape in C++ swallows every hex digit after it, so a new case must not
    // put a digit or a letter from a to f straight after one.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf"},  // kept as written
        {"binary \xff\xfe", "binary \\xff\\xfe"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond U+10FFFF \xf4\x90\x80\x80", "beyond U+10FFFF \\xf4\\x90\\x80\\x80"},
        {"cut short \xe2\x82", "cut short \\xe2\\x82"},
        {"lone continuation \x80 then text", "lone continuation \\x80 then text"},
    };
    for (const auto& [written, kept] : cases) {
        log::clear();
        log::error(written);
        ASSERT_EQ(log::lines().size(), 1u);
        EXPECT_EQ(log::lines()[0].text, kept);
    }
}

}  // namespace
