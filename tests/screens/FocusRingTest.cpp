// The focus ring for keys and gamepads: on every screen of the game, moves of
// the d-pad (the arrow keys) from any button reach every other, and Enter
// (Start) presses the one in focus, as a tap would.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Gui.h"
#include "engine/Lookups.h"
#include "engine/Messages.h"
#include "hole/SceneNames.h"
#include "screens/GameScreensFixture.h"
#include "screens/MenuHandler.h"

using engine::FocusMove;
using engine::GuiDrawKind;
using engine::Key;
using engine::Rect;

namespace {

// Treats the buttons of a screen as a graph whose edges are the focus moves, and checks that the
// whole graph can be reached from each button. The first test opens every listed screen in two
// shapes and takes the button rectangles from the GUI, so it needs no key input. The second drives
// the ring with real key frames through keyFrame() and reads the result from the draw list with
// focused(). It then hands over to the pointer to see the ring go away.
class FocusRingTest : public screenstest::GameScreensFixture {
protected:
    // The key goes down in one frame and up in the next, so that each call is a fresh press.
    // Without the release, a second call with the same key would look like one key held down.
    void keyFrame(Key k) {
        e.input.beginFrame();
        e.input.setKey(k, true);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
        e.input.beginFrame();
        e.input.setKey(k, false);
        e.input.endFrame(float(e.app.screenHeight));
        e.runFrame(1.0f / 60);
    }
    // The caption of the button in focus on the last pass ("" for a picture button).
    std::vector<std::string> focused() const {
        std::vector<std::string> out;
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Button && c.focused) out.push_back(c.text);
        return out;
    }
    // The buttons that moves from button `start` reach, of all the last pass's.
    static std::set<int> reachable(const std::vector<Rect>& buttons, int start) {
        // A search over the moves: a button goes on the to-do list only the first time it is seen,
        // so loops and moves that lead back to the same button end by themselves.
        std::set<int> seen{start};
        std::vector<int> todo{start};
        while (!todo.empty()) {
            const int from = todo.back();
            todo.pop_back();
            for (FocusMove m : {FocusMove::Up, FocusMove::Down, FocusMove::Left, FocusMove::Right}) {
                const int to = engine::Gui::focusNeighbour(buttons, from, m);
                if (seen.insert(to).second) todo.push_back(to);
            }
        }
        return seen;
    }
    Rect pictureButtonNamed(const std::string& picture) const {
        for (const auto& c : e.lastGui())
            if (c.kind == GuiDrawKind::Button && c.picture && c.picture->name == picture) return c.rect;
        ADD_FAILURE() << "no button showing " << picture;
        return {};
    }
    void endLevelWith(std::string_view message) {
        const auto handlers = e.objects.findAllOfType<MenuHandler>();
        ASSERT_FALSE(handlers.empty());
        // Sent to the object that holds the menu host, so the end screen appears without the level
        // having to be played out.
        engine::sendMessage(handlers.front()->gameObject(), message);
        frames(2);
    }
};

TEST_F(FocusRingTest, MovesFromAnyButtonReachEveryButtonOfEveryScreen) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    // Each entry starts by loading a scene, so no screen depends on the one opened before it and
    // entries can be added or moved freely.
    const Screen screens[] = {
        {"main menu", [&] { open("MainMenu"); }},
        {"level selection", [&] { open("MainMenu"); tapButton("Play"); }},
        {"level selection, page 2", [&] { open("MainMenu"); tapButton("Play"); tap(pictureButtonNamed("RightButton")); frames(1); }},
        {"ball skin store", [&] { open("MainMenu"); tapButton("Store"); frames(2); }},
        {"credits", [&] { open("MainMenu"); tapButton("Credits"); }},
        {"controls help", [&] { open("Level 1"); }},
        {"in play", [&] { openLevelInPlay("Level 1"); }},
        {"level cleared", [&] { openLevelInPlay("Level 1"); endLevelWith(scene::messages::kAddMenuCleared); }},
        {"game over", [&] { openLevelInPlay("Level 1"); endLevelWith(scene::messages::kAddMenuGameOver); }},
    };
    // Both a landscape and a portrait shape, because neighbours are worked out from the rectangles
    // and those change with the layout.
    for (auto [w, h] : {std::pair{1280, 720}, {1080, 2400}}) {
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            // The size is set before the screen opens, so that its first pass is already laid out
            // for it.
            screen(w, h);
            s.open();
            const std::vector<Rect> buttons = e.gui.focusableButtons();
            ASSERT_GE(buttons.size(), 1u);
            // Trying one start would not be enough: a move from one button to another need not
            // have a move that leads back.
            for (int start = 0; start < int(buttons.size()); ++start)
                EXPECT_EQ(reachable(buttons, start).size(), buttons.size()) << "from button " << start;
        }
    }
}

TEST_F(FocusRingTest, DownBringsTheRingOutAndEnterPressesTheButtonInFocus) {
    screen(1280, 720);
    open("MainMenu");
    EXPECT_TRUE(focused().empty()) << "no ring until a key asks for it";
    keyFrame(Key::Left);
    EXPECT_TRUE(focused().empty()) << "left and right turn the aim in play: they bring no ring out";
    keyFrame(Key::Down);
    ASSERT_EQ(focused().size(), 1u) << "one button in focus";
    // Round the buttons until "Play" has the ring, then press it.
    for (int i = 0; i < 12 && focused() != std::vector<std::string>{"Play"}; ++i) keyFrame(Key::Down);
    // The loop above gives up after 12 presses, so this tells a ring that arrived at "Play" from
    // one that never did.
    ASSERT_EQ(focused(), std::vector<std::string>{"Play"});
    keyFrame(Key::Enter);
    frames(1);
    EXPECT_EQ(drawn("1", GuiDrawKind::Button).size(), 1u) << "the level tiles, as a tap on \"Play\" shows them";

    // The ring is brought out again on the new screen first. Without it, the check after the tap
    // would have nothing to see disappear.
    keyFrame(Key::Down);
    EXPECT_FALSE(focused().empty());
    tap(only("1", GuiDrawKind::Button).rect);
    EXPECT_TRUE(focused().empty()) << "the pointer takes over from the ring";
}

}  // namespace
