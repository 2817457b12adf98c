/*
 * Resolves an element's layout fields into a pixel rectangle, working up through its ancestors'
 * rectangles to the screen. Nothing is cached: each call walks the parents again, so a moved panel
 * or a resized screen takes effect at the next call.
 */
#include "engine/ui/UiElement.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

float UiElement::unitPixels(Vec2 screenSize) { return std::min(screenSize.x, screenSize.y) / 100.0f; }

Rect UiElement::parentRect(Vec2 screenSize) const {
    // Ancestors without an element are passed over, so a plain grouping object leaves the layout
    // alone.
    for (GameObject* p = transform().parent(); p; p = p->transform().parent())
        if (const UiElement* e = p->getComponent<UiElement>()) return e->rect(screenSize);
    return {0, 0, screenSize.x, screenSize.y};
}

Rect UiElement::rect(Vec2 screenSize) const {
    const Rect parent = parentRect(screenSize);
    const float unit = unitPixels(screenSize);
    if (stretch) {
        const Vec2 inset = position * unit;
        return {parent.x + inset.x, parent.y + inset.y, parent.width - 2 * inset.x, parent.height - 2 * inset.y};
    }
    // Both axes of sizeOfWidth scale by the parent's width. Directly on a 1280 by 720 screen, size
    // 10 gives 72 pixels and a sizeOfWidth of 0.1 adds 128.
    const Vec2 pixels = size * unit + sizeOfWidth * parent.width;
    const Vec2 at{parent.x + anchor.x * parent.width + position.x * unit, parent.y + anchor.y * parent.height + position.y * unit};
    return {at.x - pivot.x * pixels.x, at.y - pivot.y * pixels.y, pixels.x, pixels.y};
}

Rect UiElement::rect() const { return rect(engine().app.screenSize()); }

void UiElement::beginDrawing() const { engine().gui.setDepth(depth); }

void UiElement::drawTinted(Gui& g, Rect r, const std::shared_ptr<Texture>& picture, Color tint) {
    const Color before = g.color();
    g.setColor({before.r * tint.r, before.g * tint.g, before.b * tint.b, before.a * tint.a});
    g.drawTexture(r, picture);
    g.setColor(before);
}

}  // namespace engine
