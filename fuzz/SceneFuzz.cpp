// Scene and template text from memory, built into a running engine with
// in-memory preferences and the game's own assets: any input ends in a
// built scene or one logged error, never a crash. A built scene runs a few
// frames, so its behaviours wake, start and update too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/TemplateFile.h"

namespace {

constexpr int kFrames = 3;

engine::Engine& theEngine() {
    static engine::Engine* e = [] {
        engine::log::setSink({});
        auto* made = new engine::Engine();
        made->prefs.openInMemory();
        made->resources.setRoots({POCKETPUTT_ASSETS_DIR, POCKETPUTT_GENERATED_DIR});
        return made;
    }();
    return *e;
}

void runFrames(engine::Engine& e) {
    for (int i = 0; i < kFrames; ++i) {
        e.input.beginFrame();
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = theEngine();
    engine::log::clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (e.loadSceneText(text, "Fuzz")) runFrames(e);
    // The same text as a template: one object description, cloned.
    std::string error;
    if (std::optional<engine::Json> d = engine::parseJson(text, "Fuzz.json", error); d && d->is_object() && !d->contains("objects")) {
        engine::Template t;
        t.description = std::move(*d);
        t.name = "Fuzz";
        t.path = "Fuzz.json";
        e.objects.clearScene();
        if (engine::instantiate(t)) runFrames(e);
    }
    e.objects.clearScene();
    return 0;
}
