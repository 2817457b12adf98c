// The menu scene's screens under test: a small menu scene (two camera views,
// three skins, the screens' object) loaded as "MainMenu" at build index 1 of
// a 25-level build, the music player with the sound toggle on it, and
// helpers to read and press what the last GUI pass drew.
#pragma once
#include <string>
#include <vector>

#include "engine/Rendering.h"
#include "screens/Selector.h"
#include "screens/SmoothFollow.h"
#include "services/KeeperFixture.h"

namespace menutest {

using engine::GameObject;
using engine::GuiDrawCommand;
using engine::GuiDrawKind;
using engine::Rect;

inline std::vector<std::string> gameBuild() {
    std::vector<std::string> build{"Startup", "MainMenu"};
    for (int n = 1; n <= 25; ++n) build.push_back("Level " + std::to_string(n));
    return build;
}

class MenuMainSceneFixture : public testsupport::KeeperFixture {
protected:
    MenuMainSceneFixture() {
        Selector::instance = {};
        e.resources.setRoots({POCKETPUTT_TEST_DATA "/menu", POCKETPUTT_ASSETS_DIR, POCKETPUTT_GENERATED_DIR});
        e.scenes.setBuildList("menu", gameBuild());
    }
    ~MenuMainSceneFixture() override { Selector::instance = {}; }

    // The test menu scene, started and drawn once.
    void openMenuScene() {
        ASSERT_TRUE(e.loadSceneFile(POCKETPUTT_TEST_DATA "/menu/scenes/Menu Test Scene.json", "MainMenu", 1)) << e.lastLoadError();
        frames(1);
    }
    GameObject& menuObject() { return *e.objects.find("Menu"); }
    template <class T>
    T* screenOnMenu() { return menuObject().getComponent<T>(); }
    SmoothFollow& camera() { return *e.objects.find("Main Camera")->getComponent<SmoothFollow>(); }
    // Also an inactive one (lookups by name see active objects only).
    GameObject& model(const std::string& name) {
        for (GameObject* o : e.objects.all())
            if (o->name == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *e.objects.all().front();
    }

    // A framed button: the "Button" picture, four outline labels and the button, on one rectangle.
    Rect framedButton(const std::string& caption) {
        const Rect r = only(caption, GuiDrawKind::Button).rect;
        EXPECT_EQ(drawn(caption, GuiDrawKind::Label).size(), 4u) << caption << ": the outline";
        EXPECT_TRUE(pictureAt(r, "Button")) << caption << ": the button picture";
        return r;
    }
    bool pictureAt(Rect r, const std::string& picture) const {
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Texture && c.rect == r && c.picture && c.picture->name == picture) return true;
        return false;
    }
    std::vector<GuiDrawCommand> pictures(const std::string& picture) const {
        std::vector<GuiDrawCommand> out;
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Texture && c.picture && c.picture->name == picture) out.push_back(c);
        return out;
    }
    std::vector<GuiDrawCommand> buttons() const {
        std::vector<GuiDrawCommand> out;
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Button) out.push_back(c);
        return out;
    }
    // The white fill of an outlined caption (the fifth of its labels).
    GuiDrawCommand caption(const std::string& text) const {
        const auto labels = drawn(text, GuiDrawKind::Label);
        EXPECT_EQ(labels.size(), 5u) << "\"" << text << "\"";
        return labels.empty() ? GuiDrawCommand{} : labels.back();
    }
    void tapButton(const std::string& caption) { tap(only(caption, GuiDrawKind::Button).rect); }
    // Then one frame, so the next screen has started and drawn.
    void tapAndSettle(Rect r) {
        tap(r);
        frames(1);
    }
    static void expectRect(Rect actual, Rect expected, const std::string& what = "") {
        EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
        EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
        EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
        EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
    }
};

}  // namespace menutest
