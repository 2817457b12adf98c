// An engine with the screen tests' scenes in front of the game's assets, a
// small build list of bare holes, and helpers to read the GUI pass.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "services/NeverSleepScript.h"
#include "services/Utility.h"
#include "support/EngineFixture.h"

namespace testsupport {

class KeeperFixture : public EngineFixture {
protected:
    KeeperFixture() {
        forgetClassWideRegistrations();
        e.resources.setRoots({POCKETPUTT_TEST_DATA "/screens", POCKETPUTT_ASSETS_DIR, POCKETPUTT_GENERATED_DIR});
        useBuild({"Startup", "MainMenu", "Screens Hole 1", "Screens Hole 2", "Screens Hole 3", "Screens Hole 4"});
    }
    ~KeeperFixture() override { forgetClassWideRegistrations(); }

    // Class-wide handles outlive an engine; a test starts without them.
    static void forgetClassWideRegistrations() {
        Utility::_instance = {};
        NeverSleepScript::instance = {};
    }
    void useBuild(std::vector<std::string> scenes) { e.scenes.setBuildList("screens", std::move(scenes)); }
    void load(const std::string& scene) { ASSERT_TRUE(e.loadSceneNow(scene)) << e.lastLoadError(); }
    void screen(int w, int h) {
        e.app.screenWidth = w;
        e.app.screenHeight = h;
    }

    int countNamed(const std::string& name) const {
        int n = 0;
        for (const engine::GameObject* o : e.objects.all()) n += o->name == name;
        return n;
    }
    // Draw commands of the last GUI pass with this text (and kind).
    std::vector<engine::GuiDrawCommand> drawn(const std::string& text, engine::GuiDrawKind kind) const {
        std::vector<engine::GuiDrawCommand> out;
        for (const auto& c : e.lastGui())
            if (c.text == text && c.kind == kind) out.push_back(c);
        return out;
    }
    // The one control of this kind with this text; fails the test when there isn't exactly one.
    engine::GuiDrawCommand only(const std::string& text, engine::GuiDrawKind kind) const {
        auto list = drawn(text, kind);
        EXPECT_EQ(list.size(), 1u) << "\"" << text << "\" drawn " << list.size() << " times";
        return list.empty() ? engine::GuiDrawCommand{} : list.front();
    }
    bool loadingScreenShown() const {
        for (const auto& c : e.lastGui())
            if (c.kind == engine::GuiDrawKind::Texture && c.picture && c.picture->name == "Loading" && c.depth == -1 &&
                c.rect == engine::Rect{0, 0, float(e.app.screenWidth), float(e.app.screenHeight)})
                return true;
        return false;
    }
    // The picture button drawn with this texture: its picture and the button over it.
    engine::Rect pictureButton(const std::string& picture) const {
        for (const auto& c : e.lastGui())
            if (c.kind == engine::GuiDrawKind::Texture && c.picture && c.picture->name == picture)
                for (const auto& b : e.lastGui())
                    if (b.kind == engine::GuiDrawKind::Button && b.rect == c.rect) return b.rect;
        ADD_FAILURE() << "no button with the picture " << picture;
        return {};
    }
    void tap(engine::Rect r) { click({r.x + r.width / 2, r.y + r.height / 2}); }
    // Runs frames until the active scene changes, at most `limit`; returns how many ran.
    int framesUntilSceneChange(int limit) {
        const std::string before = e.scenes.activeName();
        const auto loadedBefore = loadedLines();
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (e.scenes.activeName() != before || loadedLines() != loadedBefore) return i;
        }
        return -1;
    }
    static long loadedLines() {
        long n = 0;
        for (const auto& l : engine::log::lines()) n += l.text == "Level Loaded";
        return n;
    }
    Utility& keeper() {
        Utility* k = Utility::instance();
        EXPECT_NE(k, nullptr);
        return *k;
    }
};

}  // namespace testsupport
