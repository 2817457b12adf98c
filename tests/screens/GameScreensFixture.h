// The game's own scenes and build list, for tests that reach each screen as a
// player does: the main menu scene and its screens, a level with its controls
// help, in play, and at its end.
#pragma once
#include <string>

#include "engine/Lookups.h"
#include "screens/Selector.h"
#include "services/KeeperFixture.h"

namespace screenstest {

class GameScreensFixture : public testsupport::KeeperFixture {
protected:
    GameScreensFixture() {
        Selector::instance = {};
        e.resources.setRoots({POCKETPUTT_ASSETS_DIR, POCKETPUTT_GENERATED_DIR});
        std::string error;
        EXPECT_TRUE(e.scenes.loadBuildList("default", error)) << error;
    }
    ~GameScreensFixture() override { Selector::instance = {}; }

    void open(const std::string& scene) {
        load(scene);
        frames(2);
    }
    void tapButton(const std::string& caption) {
        tap(only(caption, engine::GuiDrawKind::Button).rect);
        frames(1);
    }
    // Past the controls help, the ball settled on the tee.
    void openLevelInPlay(const std::string& level) {
        open(level);
        if (engine::find("Controls Help")) tapButton("Start");
        frames(60);
    }
    // The picture drawn with this texture (not a button's face).
    engine::Rect picture(const std::string& name) const {
        for (const auto& c : e.lastGui())
            if (c.kind == engine::GuiDrawKind::Texture && c.picture && c.picture->name == name) return c.rect;
        ADD_FAILURE() << "no picture " << name;
        return {};
    }
};

}  // namespace screenstest
