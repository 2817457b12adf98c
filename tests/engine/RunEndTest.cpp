// How a run of the game ends when no frame limit is given.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/RunEnd.h"
#include "support/EngineFixture.h"

namespace {

TEST(RunEndTest, AHeadlessReplayWithoutAFrameLimitEndsOnceTheGameHasSettled) {
    // Three weak shots use Level 1's shot limit; the last press ends at frame 232.
    const auto dir = testsupport::freshTempDir("replay");
    const auto dump = dir / "out.json";
    const int code = testsupport::runGame("--headless --scene \"Level 1\" --replay \"" POCKETPUTT_TEST_DATA "/e2e/RunOutOfShots.replay\" --prefs \"" +
                                              (dir / "p.sqlite").string() + "\" --dump \"" + dump.string() + "\"",
                                          dir / "log.txt");
    ASSERT_EQ(code, 0) << testsupport::readFile(dir / "log.txt");
    const auto j = nlohmann::json::parse(testsupport::readFile(dump));
    const std::int64_t frame = j["frame"];
    EXPECT_GE(frame, 232 + app::RunEnd::kSettledFrames);
    EXPECT_LT(frame, 232 + app::RunEnd::kReplayTailCap);
    // It waited for the last ball to lie still: the game-over screen is up.
    EXPECT_NE(j["gui"].dump().find("Retry"), std::string::npos);
}

TEST(RunEndTest, SigtermEndsAnEndlessRunWithItsDump) {
    const auto dir = testsupport::freshTempDir("sigterm");
    const std::string dump = (dir / "out.json").string(), prefs = (dir / "p.sqlite").string();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        execl(POCKETPUTT_EXE, POCKETPUTT_EXE, "--headless", "--prefs", prefs.c_str(), "--dump", dump.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    // The keeper logs its start line in the main menu: by then the frame loop runs.
    std::string seen;
    char buf[256];
    for (ssize_t n; seen.find("HI bro") == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0;) seen.append(buf, std::size_t(n));
    ASSERT_NE(seen.find("HI bro"), std::string::npos) << seen;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto j = nlohmann::json::parse(testsupport::readFile(dump));
    EXPECT_GT(j["frame"].get<int>(), 0);
}

}  // namespace
