/*
 * Supplies the process and file handling for tests that run the real executable: a test takes an
 * emptied folder from freshTempDir, has runGame write its output there, and gets the results back
 * through readFile.
 */
#include "support/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

int runGame(const std::string& arguments, const std::filesystem::path& outputFile) {
    // Only the program and output paths are quoted here; callers must quote paths inside the
    // arguments themselves.
    const std::string cmd = std::string("\"") + POCKETPUTT_EXE + "\" " + arguments + " > \"" + outputFile.string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path freshTempDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test and name together keep tests out of each other's folders.
    std::filesystem::path p = std::filesystem::temp_directory_path() / "pocketputt-tests" /
                              (std::string(info ? info->test_suite_name() : "suite") + "." + (info ? info->name() : "test") + "." + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    // A file that can't be opened yields an empty string, just like an empty file.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace testsupport
