// No window: a fixed frame duration, input only from replays, sounds recorded
// but not played. The engine, physics, scenes and the GUI's hit testing run
// for real.
#include "platform/Platform.h"

namespace platform {
namespace {

class HeadlessPlatform : public Platform {
public:
    bool start(engine::Engine& e, const PlatformOptions& o, std::string&) override {
        dt_ = o.fixedDt;
        e.app.screenWidth = o.width;
        e.app.screenHeight = o.height;
        return true;
    }
    bool pollEvents(engine::Engine&) override { return true; }
    float frameDuration() override { return dt_; }
    engine::Presenter* presenter() override { return nullptr; }
    bool screenshot(const std::filesystem::path&, std::string& error) override {
        error = "screenshots need the window (run without --headless)";
        return false;
    }
    bool isHeadless() const override { return true; }

private:
    float dt_ = 1.0f / 60.0f;
};

}  // namespace

std::unique_ptr<Platform> makeHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace platform
