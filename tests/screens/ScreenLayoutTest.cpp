// Every screen of the game at the shapes players' screens have: the 5:3,
// 16:9 and 9:16 the layout grid was drawn for, phones at 20:9 and 19.5:9 and
// a 4:3 tablet, both ways round. Each screen is reached as a player reaches it, in
// the game's own scenes, and read from its GUI pass and the touch controls:
// nothing a player taps overlaps another tap, a picture's visible pixels or
// a text; no caption overruns its button or plate; nothing leaves the screen.
// First, the checks themselves on small made-up passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Lookups.h"
#include "engine/ImageElement.h"
#include "hole/GolfGameManager.h"
#include "screens/GameScreensFixture.h"
#include "screens/ScreenLayout.h"

using namespace engine;
using namespace layouttest;

namespace {

// ---- the checks ------------------------------------------------------------------

class LayoutCheckerTest : public testsupport::EngineFixture {
protected:
    GuiDrawCommand button(Rect r, const std::string& caption, int fontSize = 30) {
        GuiDrawCommand c;
        c.kind = GuiDrawKind::Button;
        c.rect = r;
        c.text = caption;
        c.fontSize = fontSize;
        c.alignment = TextAnchor::MiddleCenter;
        c.bold = true;
        c.font = e.resources.load<GuiSkin>("TP")->font;
        return c;
    }
    GuiDrawCommand label(Rect r, const std::string& text) {
        GuiDrawCommand c = button(r, text);
        c.kind = GuiDrawKind::Label;
        return c;
    }
    GuiDrawCommand picture(Rect r, const char* name) {
        GuiDrawCommand c;
        c.kind = GuiDrawKind::Texture;
        c.rect = r;
        c.picture = e.resources.load<Texture>(name);
        return c;
    }
    std::vector<std::string> findings(std::span<const GuiDrawCommand> pass) {
        std::vector<std::string> out;
        for (const Finding& f : LayoutChecker().check(readLayout(pass, {}, {800, 480}, e.resources)))
            out.push_back(f.what + ": " + f.first + (f.second.empty() ? "" : " / " + f.second));
        return out;
    }
};

// The logo, 700 x 200 at (50, 50): its top right corner is see-through, its middle is not.
TEST_F(LayoutCheckerTest, FindsWhatOverlapsOverrunsOrLeavesAndNothingElse) {
    const Rect logo{50, 50, 700, 200};
    struct Case {
        const char* what;
        std::vector<GuiDrawCommand> pass;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"buttons apart", {button({10, 300, 200, 60}, "Play"), button({300, 300, 200, 60}, "Quit")}, {}},
        {"buttons meeting", {button({10, 300, 200, 60}, "Play"), button({200, 330, 200, 60}, "Quit")}, {"tap over tap: Play / Quit"}},
        {"a button's own face and outline", {picture({10, 300, 200, 60}, "Button"), label({9, 300, 200, 60}, "Play"),
                                             button({10, 300, 200, 60}, "Play")}, {}},
        {"on the logo's see-through corner", {picture(logo, "Logo"), button({742, 50, 50, 30}, "")}, {}},
        {"on the logo's lettering", {picture(logo, "Logo"), button({350, 120, 80, 40}, "Go")}, {"tap over picture: Go / Logo"}},
        {"over a text", {label({100, 400, 300, 40}, "Shots left: 3"), button({150, 390, 80, 40}, "Go")}, {"tap over text: Go / Shots left: 3"}},
        {"a caption past its margin", {button({10, 300, 120, 60}, "Main Menu")}, {"caption overruns: Main Menu"}},
        {"a caption on a plate", {picture({10, 300, 120, 60}, "Button"), label({10, 300, 120, 60}, "Controls:")},
         {"caption overruns: Controls:"}},
        {"a button past the edge", {button({700, 450, 200, 60}, "Quit")}, {"off screen: Quit"}},
        {"a picture's see-through margin past the edge", {picture({500, -2, 300, 100}, "Logo")}, {}},
        {"a picture's lettering past the edge", {picture({500, 0, 700, 200}, "Logo")}, {"off screen: Logo"}},
    };
    for (const Case& c : cases) EXPECT_EQ(findings(c.pass), c.expected) << c.what;
}

// ---- every screen at every shape ----------------------------------------------------

struct Shape {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The figures' three shapes first, then phones at 20:9 and 19.5:9 (1080 and
// 1440 px short sides) and a 4:3 tablet, each both ways round.
const Shape kShapes[] = {{800, 480},   {1280, 720},  {720, 1280},  {2400, 1080}, {1080, 2400}, {2048, 1536},
                         {1536, 2048}, {2340, 1080}, {1080, 2340}, {3200, 1440}, {1440, 3200}};

// Where the layout figures themselves, at the shapes they were drawn for, put
// a button over one of our pictures or a picture past the screen's edge. The
// figures stay; the pictures are drawn to leave those places see-through, so
// the checks (which count only visible pixels) find nothing there. Each entry
// must still happen: the figures are not to move.
struct FiguresOwnOverlap {
    const char* shape;
    const char* screen;
    const char* tap;       // the button, or none for a picture past the edge
    const char* picture;
    const char* why;
};

const FiguresOwnOverlap kFiguresOwnOverlaps[] = {
    {"800x480", "main menu", "Sound", "Logo", "the toggle's square reaches 7.6 px into the logo's top right corner, which is left clear"},
    {"720x1280", "main menu", "Sound", "Logo", "the toggle's square reaches 9.8 px into the logo's top right corner, which is left clear"},
    {"1280x720", "main menu", "Play", "Logo", "\"Play\" stands 16.8 px into the logo's lower edge, which is left clear"},
    {"800x480", "controls help", "Start", "ControlsLeft", "\"Start\" stands on the cards' lower inner corners, which are cut away"},
    {"800x480", "controls help", "Start", "ControlsRight", "the same corner of the right card"},
    {"1280x720", "controls help", "Start", "ControlsLeft", "\"Start\" stands on the cards' lower inner corners, which are cut away"},
    {"1280x720", "controls help", "Start", "ControlsRight", "the same corner of the right card"},
    {"1280x720", "controls help", nullptr, "ControlsLeft", "the cards reach 8 px below the screen, where they are see-through"},
    {"1280x720", "controls help", nullptr, "ControlsRight", "the same below the right card"},
};

class ScreenLayoutTest : public screenstest::GameScreensFixture, public ::testing::WithParamInterface<Shape> {
protected:
    ScreenLayoutTest() { screen(GetParam().width, GetParam().height); }

    Layout layout() {
        return readLayout(e.lastGui(), engine::imageElementsToDraw(), {float(e.app.screenWidth), float(e.app.screenHeight)}, e.resources);
    }
    // The checks on the screen shown now, and the figures' own overlaps at this shape still where they were.
    void expectLaidOutWell(const std::string& screenName) {
        SCOPED_TRACE(screenName + " at " + GetParam().name());
        const Layout now = layout();
        ASSERT_FALSE(now.items.empty()) << "nothing drawn";
        for (const Finding& f : LayoutChecker().check(now)) ADD_FAILURE() << f.text();
        const Rect screenRect{0, 0, now.width, now.height};
        for (const FiguresOwnOverlap& o : kFiguresOwnOverlaps) {
            if (o.shape != GetParam().name() || o.screen != screenName) continue;
            const Item* picture = now.find(ItemKind::Picture, o.picture);
            const Item* tapped = o.tap ? now.find(ItemKind::Tap, o.tap) : nullptr;
            ASSERT_TRUE(picture && (tapped || !o.tap)) << o.why;
            const bool stillThere = tapped ? overlaps(tapped->rect, picture->rect)
                                           : intersection(picture->rect, screenRect).height < picture->rect.height - 0.5f;
            EXPECT_TRUE(stillThere) << "the figures no longer do this: " << o.why;
        }
    }
};

TEST_P(ScreenLayoutTest, MainMenu) {
    open("MainMenu");
    expectLaidOutWell("main menu");
}

TEST_P(ScreenLayoutTest, CreditsPanel) {
    open("MainMenu");
    tapButton("Credits");
    expectLaidOutWell("credits");
}

TEST_P(ScreenLayoutTest, Store) {
    open("MainMenu");
    tapButton("Store");
    expectLaidOutWell("store");
}

TEST_P(ScreenLayoutTest, LevelSelectionPages) {
    open("MainMenu");
    tapButton("Play");
    expectLaidOutWell("level selection, page 1");
    for (const auto& c : e.lastGui())
        if (c.kind == GuiDrawKind::Button && c.picture && c.picture->name == "RightButton") {
            tap(c.rect);
            break;
        }
    frames(1);
    ASSERT_EQ(drawn("Levels 17 - 25", GuiDrawKind::Label).size(), 5u);
    expectLaidOutWell("level selection, page 2");
}

TEST_P(ScreenLayoutTest, ControlsHelp) {
    open("Level 1");
    ASSERT_TRUE(engine::find("Controls Help"));
    expectLaidOutWell("controls help");
}

// With the charge running, so that the power bar shows.
TEST_P(ScreenLayoutTest, InPlayWithTheStickAndTheShotButton) {
    openLevelInPlay("Level 1");
    ASSERT_TRUE(engine::find("Camera") && engine::find("Shoot"));
    const Rect shot = engine::find("Shoot")->getComponent<ImageElement>()->guiRect();
    tap(shot);
    frames(2);
    bool powerBar = false;
    for (const auto& c : e.lastGui()) powerBar |= c.kind == GuiDrawKind::Texture && c.picture && c.picture->name.rfind("PowerBar", 0) == 0;
    EXPECT_TRUE(powerBar);
    expectLaidOutWell("in play");
}

TEST_P(ScreenLayoutTest, LevelClearedAndGameOver) {
    struct Case { std::string level; void (GolfGameManager::*end)(); const char* screen; };
    // The build list closes with its last level, whose end says all are cleared.
    const Case cases[] = {
        {"Level 1", &GolfGameManager::Cleared, "level cleared"},
        {e.scenes.names().back(), &GolfGameManager::Cleared, "last level cleared"},
        {"Level 1", &GolfGameManager::GameOver, "game over"},
    };
    for (const Case& c : cases) {
        openLevelInPlay(c.level);
        ASSERT_TRUE(GolfGameManager::instance);
        (GolfGameManager::instance.get()->*c.end)();
        frames(2);
        expectLaidOutWell(c.screen);
    }
}

// The picture covers the screen, stretched at most by a third out of its
// shape: an upright phone gets the upright picture.
TEST_P(ScreenLayoutTest, LoadingScreen) {
    open("MainMenu");
    keeper().LoadLevel(2);
    frames(1);
    ASSERT_TRUE(keeper().loading);
    expectLaidOutWell("loading");
    const GuiDrawCommand* picture = nullptr;
    for (const auto& c : e.lastGui())
        if (c.kind == GuiDrawKind::Texture && c.depth == -1 && c.picture) picture = &c;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rect, (Rect{0, 0, float(GetParam().width), float(GetParam().height)}));
    const float screenShape = float(GetParam().width) / float(GetParam().height);
    const float pictureShape = float(picture->picture->width) / float(picture->picture->height);
    const float stretch = std::max(screenShape / pictureShape, pictureShape / screenShape);
    EXPECT_LE(stretch, 4.0f / 3.0f + 1e-3f) << picture->picture->name << " " << picture->picture->width << "x" << picture->picture->height;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return "s" + shape.param.name(); });

}  // namespace
