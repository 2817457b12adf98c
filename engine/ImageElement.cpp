/*
 * Places pictures on the screen from their object's local position and a pixel inset, and gathers
 * the ones to draw. The hit test and guiRect both build on screenRect, so what is drawn and what
 * is touched agree.
 */
#include "engine/ImageElement.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Lookups.h"

namespace engine {

ENGINE_REGISTER(ImageElement)

void ImageElement::describe(ClassBuilder<ImageElement>& c) {
    c.field("texture", &ImageElement::texture)
        .field("pixelInset", &ImageElement::pixelInset, "pixels from the anchor, touch coordinates (y up)")
        .field("color", &ImageElement::color);
}

Vec2 ImageElement::anchor() const {
    const Vec3& p = transform().localPosition;
    return {p.x, p.y};
}

float ImageElement::depth() const { return transform().localPosition.z; }

Rect ImageElement::screenRect(Vec2 screenSize) const {
    // On an 800 by 600 screen, anchor (0.5, 0.25) gives (400, 150); an inset of (-32, -32, 64, 64)
    // then centres the picture there, at (368, 118).
    const Vec2 a = anchor() * screenSize;
    return {a.x + pixelInset.x, a.y + pixelInset.y, pixelInset.width, pixelInset.height};
}

Rect ImageElement::screenRect() const { return screenRect(engine().app.screenSize()); }

Rect ImageElement::guiRect() const {
    const Vec2 screen = engine().app.screenSize();
    const Rect r = screenRect(screen);
    // Flipping y swaps the edges, so the top edge is what gets measured: with y 118 and height 64
    // on a 600 pixel screen, 600 - 182 = 418.
    return {r.x, screen.y - (r.y + r.height), r.width, r.height};
}

bool ImageElement::hitTest(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }

void imageElementsToDraw(const Objects& objects, std::vector<ImageElement*>& out) {
    // Clearing keeps the vector's capacity, so a reused one need not grow again.
    out.clear();
    for (GameObject* o : objects.all()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* image = dynamic_cast<ImageElement*>(c.get()); image && !image->isRemoved() && image->enabled() && image->texture)
                out.push_back(image);
    }
    // Insertion sort: stable (equal depths keep creation order) and, unlike
    // std::stable_sort, needs no scratch memory, so the frame allocates nothing.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t k = i; k > 0 && out[k]->depth() < out[k - 1]->depth(); --k) std::swap(out[k], out[k - 1]);
}

void imageElementsToDraw(std::vector<ImageElement*>& out) { imageElementsToDraw(objects(), out); }

std::vector<ImageElement*> imageElementsToDraw() {
    std::vector<ImageElement*> out;
    imageElementsToDraw(out);
    return out;
}

}  // namespace engine
