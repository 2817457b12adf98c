// A screen-space picture drawn over the scene: the knob or pad of an on-screen
// joystick. It is a rectangle of pixels offset from an anchor point:
//
//   drawn rectangle = (anchor.x * screen width + pixelInset.x,
//                      anchor.y * screen height + pixelInset.y,
//                      pixelInset.width, pixelInset.height)
//
// The anchor is the object's own local position: x and y are fractions of the
// screen, z is the drawing depth. Every rectangle here is in TOUCH
// coordinates: pixels from the lower-left corner of the screen, y up, the same
// space as engine::Touch::position, so a touch can be tested against it as is.
// guiRect() gives the same rectangle in GUI pixels (top-left, y down).
//
// Drawing order: by depth, lower z first, so a higher z is drawn on top;
// elements of equal depth are drawn in the order their objects were created.
// All image elements are drawn over the 3D scene and under the GUI pass.
#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

class ImageElement : public Behaviour {
    ENGINE_CLASS(ImageElement)
public:
    std::shared_ptr<Texture> texture;        // none: nothing is drawn, the hit test still works
    Rect pixelInset;                         // pixels, touch coordinates (y up), offset from the anchor
    Color color{1, 1, 1, 1};                 // tint multiplied into the texture; alpha fades it

    Vec2 anchor() const;                     // screen fractions, from the object's local position
    float depth() const;                     // the object's local z: higher is drawn on top
    Rect screenRect(Vec2 screenSize) const;  // the drawn rectangle, touch coordinates
    Rect screenRect() const;                 // ... on its engine's screen
    Rect guiRect() const;                    // the drawn rectangle in GUI pixels (top-left, y down)
    // True if the point (touch coordinates) lies on the drawn rectangle; the
    // left and bottom edges are on it, the right and top edges are not.
    bool hitTest(Vec2 screenPoint) const;

    static void describe(ClassBuilder<ImageElement>& c);
};

class Objects;

// What the window draws this frame, back to front: enabled image elements
// with a texture, on active objects, ordered by depth (see above). The
// out-parameter forms reuse the caller's storage, so an idle frame allocates
// nothing. Without a scene graph they read the running engine's.
void imageElementsToDraw(const Objects& objects, std::vector<ImageElement*>& out);
void imageElementsToDraw(std::vector<ImageElement*>& out);
std::vector<ImageElement*> imageElementsToDraw();

}  // namespace engine
