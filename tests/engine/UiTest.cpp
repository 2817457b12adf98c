// The retained user interface: layout in screen units from anchors on the
// parent's rectangle, hiding with the objects' activation, and buttons that
// call a public operation by name.
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiText.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A behaviour with one operation a button may call, and a message it may not.
class UiTestTarget : public Behaviour {
    ENGINE_CLASS(UiTestTarget)
public:
    int clicks = 0;
    void Pressed() { ++clicks; }
    // Adds 100 where Pressed() adds 1, so a call that should not have happened is easy to tell
    // from a click.
    void OnlyAMessage() { clicks += 100; }
    // Both methods are described, but just the operation may be bound to a button. The message is
    // there to show that being known by name is not enough.
    static void describe(ClassBuilder<UiTestTarget>& c) {
        c.operation("Pressed", &UiTestTarget::Pressed).message("OnlyAMessage", &UiTestTarget::OnlyAMessage);
    }
};
ENGINE_REGISTER(UiTestTarget)

class UiTest : public testsupport::EngineFixture {
protected:
    UiTest() {
        // The sides differ so that a unit taken from the wrong one shows: a hundredth of the
        // height is 6 pixels, of the width 10.
        e.app.screenWidth = 1000;
        e.app.screenHeight = 600;   // a unit is 6 pixels
    }
    template <class T>
    T& element(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = e.objects.create(name);
        if (parent) o.transform().setParent(parent, false);
        return *o.addComponent<T>();
    }
    int drawn(GuiDrawKind kind, const std::string& text = "") const {
        int n = 0;
        // Adds 1 for each command that matches in both kind and text. The text is compared even
        // when it is left out, so drawn(Label) would count labels with empty text, not all labels.
        for (const GuiDrawCommand& c : e.lastGui()) n += c.kind == kind && c.text == text;
        return n;
    }
};

TEST_F(UiTest, ElementsLayOutInScreenUnitsFromAnchorsOnTheirParent) {
    // The corner is the parent's corner plus anchor times the parent's size, plus the position,
    // less pivot times the element's own size. For the bottom-right row, x = 320 + 360 - 12 - 60 =
    // 608 and y = 180 + 240 - 6 - 30 = 384. When stretched, the position is an inset on both sides
    // and the size is not used: the width is 360 - 2 * 30 = 300.
    struct Case {
        const char* what;
        Vec2 anchor, pivot, position, size;
        bool stretch;
        Rect expected;
        // Both parts are fractions of the parent's width, the height too: 0.2 * 360 = 72 and 0.1 *
        // 360 = 36. Left at zero, the size in units applies.
        Vec2 sizeOfWidth{0, 0};
    };
    // The parent: 60 x 40 units centred on the screen, (320, 180, 360, 240) in pixels.
    const Case cases[] = {
        {"centred on the parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, false, {470, 270, 60, 60}},
        {"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {10, 5}, false, {320, 180, 60, 30}},
        {"bottom-right corner, moved in", {1, 1}, {1, 1}, {-2, -1}, {10, 5}, false, {608, 384, 60, 30}},
        {"stretched with a 5-unit inset", {0, 0}, {0, 0}, {5, 5}, {1, 1}, true, {350, 210, 300, 180}},
        {"sized by the parent's width", {0, 0}, {0, 0}, {0, 0}, {0, 0}, false, {320, 180, 72, 36}, {0.2f, 0.1f}},
    };
    UiPanel& parent = element<UiPanel>("Parent");
    parent.size = {60, 40};
    for (const Case& c : cases) {
        UiPanel& child = element<UiPanel>(c.what, &parent.gameObject());
        child.anchor = c.anchor;
        child.pivot = c.pivot;
        child.position = c.position;
        child.size = c.size;
        child.stretch = c.stretch;
        child.sizeOfWidth = c.sizeOfWidth;
        // No frame runs between the assignments and this call, so rect() has to work from the
        // fields as they are now.
        EXPECT_EQ(child.rect(), c.expected) << c.what;
    }
    // An element with no element above it lays out on the screen.
    EXPECT_EQ(parent.rect(), (Rect{320, 180, 360, 240}));
}

TEST_F(UiTest, ADeactivatedPanelHidesEverythingBeneathIt) {
    UiPanel& panel = element<UiPanel>("Panel");
    panel.color = {0, 0, 0, 0.5f};
    UiText& label = element<UiText>("Label", &panel.gameObject());
    label.setText("00:12");
    frames(1);
    EXPECT_EQ(drawn(GuiDrawKind::Fill), 1);
    EXPECT_EQ(drawn(GuiDrawKind::Label, "00:12"), 1);
    // The label's own active flag is not touched, which is why switching the panel back on is
    // enough to show it again.
    panel.gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(drawn(GuiDrawKind::Fill), 0);
    EXPECT_EQ(drawn(GuiDrawKind::Label, "00:12"), 0);
    panel.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(drawn(GuiDrawKind::Label, "00:12"), 1);
}

TEST_F(UiTest, AButtonCallsItsBoundOperationOncePerClick) {
    UiTestTarget& target = element<UiTestTarget>("Target");
    UiButton& button = element<UiButton>("Button");
    button.caption = "Go";
    button.onClick = "UiTestTarget.Pressed";
    frames(1);   // the button's first frame: it draws from the next pass on
    const Rect r = button.rect();
    click({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_EQ(target.clicks, 1);
    // Further frames without a click show that one press is not delivered again.
    frames(3);
    EXPECT_EQ(target.clicks, 1);
    // A click beside it calls nothing.
    click({r.x - 5, r.y + r.height / 2});
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(UiTest, ABadBindingIsLoggedAndAClickDoesNothingElse) {
    // Each fails at a different step: no dot to split at, nothing after the dot, an unknown class,
    // an unknown operation, and a name that exists but is a message.
    const char* bindings[] = {"NoDot", "UiTestTarget.", "NoSuchClass.Pressed", "UiTestTarget.Missing", "UiTestTarget.OnlyAMessage"};
    UiTestTarget& target = element<UiTestTarget>("Target");
    for (const char* binding : bindings) {
        // Clears the error of the binding before, so that the count of 1 belongs to this button.
        engine::log::clear();
        UiButton& button = element<UiButton>(binding);
        button.onClick = binding;
        frames(1);
        EXPECT_EQ(errorCount(), 1) << binding << ": logged at its start";
        EXPECT_FALSE(button.Click()) << binding;
        // Removes the button before the next round, which leaves one bad binding in the scene at a
        // time.
        e.objects.destroy(button.gameObject());
    }
    EXPECT_EQ(target.clicks, 0);
}

TEST_F(UiTest, AButtonWithATargetCallsTheBehaviourThereAndNotAnother) {
    // Two behaviours of the same class, and the binding names just the class. The one made first
    // is not the target, so a search by class that ignored the target would be likely to show up
    // here.
    UiTestTarget& near = element<UiTestTarget>("Near");
    UiTestTarget& far = element<UiTestTarget>("Far");
    UiButton& button = element<UiButton>("Button");
    button.onClick = "UiTestTarget.Pressed";
    button.target = far.gameObject().ref();
    // Called before any frame has run, so the binding must work without the button's start.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(far.clicks, 1);
    EXPECT_EQ(near.clicks, 0);
}

}  // namespace
