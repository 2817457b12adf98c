// An engine with a real window opened in this process, for tests that build
// their scene in code and read back what the window shows. Skipped when no
// X display is set.
#pragma once
#include <functional>
#include <memory>

#include "engine/Rendering.h"
#include "platform/Platform.h"
#include "render/GuiPainter.h"
#include "render/Picture.h"
#include "support/EngineFixture.h"

namespace rendertest {

class WindowFixture : public testsupport::EngineFixture {
protected:
    static constexpr int kWidth = 640, kHeight = 360;
    void SetUp() override;
    // Samples a pixel of the 3D view: the multisampled path, as a GPU draws
    // it, whatever this machine's driver; a test may ask for the one-sample path.
    virtual int samplesWanted() const { return 4; }
    void TearDown() override;
    // The scene's main camera, at `position` looking along +z.
    engine::Camera& addMainCamera(engine::Vec3 position);
    // Draws `framesToDraw` frames and reads the last one back.
    Picture drawn();
    // The same, with a GUI step of the test's own.
    Picture drawn(std::function<void()> paint);
    std::unique_ptr<platform::Platform> window;
    int framesToDraw = 2;
};

}  // namespace rendertest
