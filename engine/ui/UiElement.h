// The retained user interface: panels, pictures, text labels and buttons that
// are scene objects rather than immediate-mode screens. Each element is a
// behaviour whose rectangle is laid out in screen units from an anchor on its
// parent's rectangle, and which draws itself into the GUI pass's draw list,
// so the window draws it with everything else and headless runs keep it.
//
// Layout, in GUI pixels (top-left, y down):
//   unit   = a hundredth of the screen's shorter side, so a layout keeps its
//            proportions from a wide phone to an upright one;
//   parent = the rectangle of the nearest ancestor carrying an element, or the screen;
//   anchor point = parent.xy + anchor * parent.size + position * unit;
//   rectangle    = (anchor point - pivot * pixels, pixels),
//   pixels       = size * unit + sizeOfWidth * parent's width.
// The second part keeps an element in step with the screens that size
// their buttons by the width (the main menu's).
// A stretched element covers its parent's rectangle, inset by `position`
// units on each side.
//
// Showing and hiding is the objects' activation: an inactive object gets no
// GUI pass, so deactivating a panel hides everything beneath it. Elements draw
// in creation order (a scene file's order: parents before children); `depth`
// brings one forward, lower depths being drawn over higher ones.
#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

class Gui;

class UiElement : public Behaviour {
public:
    Vec2 anchor{0.5f, 0.5f};   // point on the parent's rectangle, fractions from its top-left
    Vec2 pivot{0.5f, 0.5f};    // point of this rectangle put on the anchor, fractions of its size
    Vec2 position{0, 0};       // screen units from the anchor, y down (inset when stretched)
    Vec2 size{10, 10};         // screen units
    Vec2 sizeOfWidth{0, 0};    // fractions of the parent's width, added to size
    bool stretch = false;      // covers the parent's rectangle instead
    int depth = 0;             // lower is drawn over higher

    // The laid-out rectangle on a screen of this size, GUI pixels.
    Rect rect(Vec2 screenSize) const;
    Rect rect() const;         // ... on its engine's screen
    // Pixels per screen unit.
    static float unitPixels(Vec2 screenSize);

protected:
    template <class T>
    static void describeElement(ClassBuilder<T>& c) {
        c.field("anchor", &UiElement::anchor, "fractions of the parent's rectangle from its top-left")
            .field("pivot", &UiElement::pivot, "fractions of the own size")
            .field("position", &UiElement::position, "screen units, y down")
            .field("size", &UiElement::size, "screen units")
            .field("sizeOfWidth", &UiElement::sizeOfWidth, "fractions of the parent's width")
            .field("stretch", &UiElement::stretch)
            .field("depth", &UiElement::depth);
    }
    // The engine resets the GUI state for every behaviour; an element sets its own depth.
    void beginDrawing() const;
    // A picture stretched over `r` in `tint` (times the GUI's own tint, which is left as it was).
    static void drawTinted(Gui& g, Rect r, const std::shared_ptr<Texture>& picture, Color tint);

private:
    Rect parentRect(Vec2 screenSize) const;
};

}  // namespace engine
