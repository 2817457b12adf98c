// Multisampling when the player asks for none in particular: four on a GPU,
// none where OpenGL draws on the CPU, and --msaa always wins.
#include <gtest/gtest.h>

#include "platform/gl/FrameTarget.h"
#include "render/Picture.h"
#include "support/EngineFixture.h"

namespace {

// Checks the default sample count in two ways: by passing renderer names straight to
// samplesByDefault, and by running the game and searching its output for the notice about software
// drawing. The names include traps for a loose match: the Radeon one contains "LLVM" yet expects
// four samples, and "LLVMPIPE" in capitals expects none, like its lower-case form. The second test
// needs a display and a machine that draws in software, and skips otherwise.
TEST(SamplesByDefaultTest, FourOnAGpuAndNoneWhereOpenGLDrawsInSoftware) {
    struct Case {
        const char* renderer;
        int samples;
    };
    for (const Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 0}, Case{"softpipe", 0}, Case{"Mesa X11 Software Rasterizer", 0},
                         Case{"SwiftShader Device (Subzero) (0x0000C0DE)", 0}, Case{"GDI Generic", 0},
                         Case{"Microsoft Basic Render Driver", 0}, Case{"LLVMPIPE", 0},
                         Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 4},
                         Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4}, Case{"Mali-G78", 4}, Case{"Adreno (TM) 740", 4},
                         Case{"", 4}}) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(platform::gl::samplesByDefault(c.renderer), c.samples);
    }
}

// The choice is said once at start; asked for samples, the game takes them as asked.
TEST(SamplesByDefaultTest, TheGameSaysWhenItDrawsWithoutSamplesAndMsaaOverridesIt) {
    if (!rendertest::haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests need an X display (scripts/test runs ctest under xvfb-run)";
    const auto dir = testsupport::freshTempDir("samples");
    // Runs the game with the extra options and returns what it printed. The exit code is checked
    // with EXPECT because a fatal assertion can't be used in a lambda that returns a value. The
    // text is read straight after each run, as the runs share one output file.
    const auto run = [&](const std::string& extra) {
        const std::string args = "--scene \"Level 1\" --frames 2 --size 320x180 --prefs \"" + (dir / "prefs.sqlite").string() + "\" " + extra;
        EXPECT_EQ(testsupport::runGame(args, dir / "output.txt"), 0);
        return testsupport::readFile(dir / "output.txt");
    };
    const std::string line = "OpenGL draws in software";
    const std::string byDefault = run("");
    // The default run itself tells which kind of machine this is; on a GPU there is no notice to
    // test.
    if (byDefault.find(line) == std::string::npos) GTEST_SKIP() << "OpenGL draws on a GPU here: four samples, nothing said";
    EXPECT_NE(byDefault.find("no multisampling; --msaa 4 asks for it"), std::string::npos) << byDefault;
    EXPECT_EQ(run("--msaa 4").find(line), std::string::npos);
    // Zero samples on request also stays quiet, so the notice hangs on the missing option, not on
    // the sample count.
    EXPECT_EQ(run("--msaa 0").find(line), std::string::npos) << "asked for, nothing needs saying";
}

}  // namespace
