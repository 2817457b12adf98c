/*
 * Draws filled or pictured rectangles during the GUI pass, using the layout, depth and tinting of
 * the element base. Both classes return before touching the GUI when they have nothing to show.
 */
#include "engine/ui/UiPanel.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

ENGINE_REGISTER(UiPanel)
ENGINE_REGISTER(UiImage)

namespace {
Rect fitted(Rect r, const Texture& t) {
    // An empty texture would divide by zero below.
    if (t.width <= 0 || t.height <= 0) return r;
    // The smaller ratio makes both sides fit: a 50 by 50 picture in a 200 by 100 rectangle scales
    // by 2 and is centred with 50 pixels free left and right.
    const float s = std::min(r.width / float(t.width), r.height / float(t.height));
    const float w = float(t.width) * s, h = float(t.height) * s;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}
}  // namespace

void UiPanel::describe(ClassBuilder<UiPanel>& c) {
    describeElement(c);
    c.field("color", &UiPanel::color).field("picture", &UiPanel::picture);
}

void UiPanel::OnGUI() {
    if (color.a <= 0) return;
    beginDrawing();
    Gui& g = engine().gui;
    if (picture) drawTinted(g, rect(), picture, color);
    else g.fill(rect(), color);
}

void UiImage::describe(ClassBuilder<UiImage>& c) {
    describeElement(c);
    c.field("picture", &UiImage::picture).field("color", &UiImage::color).field("preserveAspect", &UiImage::preserveAspect);
}

void UiImage::OnGUI() {
    if (!picture) return;
    beginDrawing();
    const Rect r = rect();
    drawTinted(engine().gui, preserveAspect ? fitted(r, *picture) : r, picture, color);
}

}  // namespace engine
