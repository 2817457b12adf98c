/*
 * Reads the chosen pad square again every frame and converts it from touch pixels to the units of
 * the retained interface, so the picture follows when the pads' rectangles or the screen change.
 * Until the image, the pads object and a started pad are all there, the image keeps the layout it
 * has.
 */
#include "coinrun/PadPicture.h"

#include "controls/LeftRight.h"
#include "controls/UpDown.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/ui/UiPanel.h"

ENGINE_REGISTER(PadPicture)

void PadPicture::describe(engine::ClassBuilder<PadPicture>& c) {
    c.field("pads", &PadPicture::pads).field("second", &PadPicture::second);
}

namespace {
// The square in touch coordinates (y up), once the pads have measured themselves.
bool padSquare(const engine::GameObject& o, bool second, engine::Rect& out) {
    if (const auto* lr = o.getComponent<LeftRight>(); lr && lr->started()) {
        out = second ? lr->rRight : lr->rLeft;
        return true;
    }
    // Reached only when no started LeftRight was found, so that one wins on an object with both.
    if (const auto* ud = o.getComponent<UpDown>(); ud && ud->started()) {
        out = second ? ud->rDown : ud->rUp;
        return true;
    }
    return false;
}
}  // namespace

void PadPicture::LateUpdate() {
    engine::UiImage* image = gameObject().getComponent<engine::UiImage>();
    const engine::GameObject* o = pads.get();
    engine::Rect square;
    if (!image || !o || !padSquare(*o, second, square)) return;
    const engine::Vec2 screen = engine::app().screenSize();
    const float unit = engine::UiElement::unitPixels(screen);
    image->anchor = {0, 0};
    image->pivot = {0, 0};
    image->stretch = false;
    // Turns y over: on a screen 600 pixels high, a square at y 50 and 100 high has its top edge
    // 600 - 50 - 100 = 450 pixels down.
    image->position = {square.x / unit, (screen.y - square.y - square.height) / unit};
    image->size = {square.width / unit, square.height / unit};
}
