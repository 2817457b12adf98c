#include "hole/falllimit.h"

#include "engine/App.h"
#include "engine/Object.h"

ENGINE_REGISTER(falllimit)

void falllimit::describe(engine::ClassBuilder<falllimit>& c) {
    c.field("drawGizmos", &falllimit::drawGizmos)
        .field("xPlus", &falllimit::xPlus)
        .field("xMinus", &falllimit::xMinus)
        .field("zPlus", &falllimit::zPlus)
        .field("zMinus", &falllimit::zMinus)
        .statics("fallLimit", &falllimit::fallLimit);
}

void falllimit::Update() { fallLimit = transform().position().y; }

// Editor markers: a red cross of two long lines and a sphere of radius 0.5 at
// the marker. Only the debug view shows markers; until the window renderer
// draws marker lines we just keep the line ends up to date and draw nothing.
void falllimit::OnDrawGizmos() {
    if (!engine::app().debugView) return;
    const engine::Vec3 p = transform().position();
    xPlus = p + engine::Vec3{kMarkerReach, 0, 0};
    xMinus = p - engine::Vec3{kMarkerReach, 0, 0};
    zPlus = p + engine::Vec3{0, 0, kMarkerReach};
    zMinus = p - engine::Vec3{0, 0, kMarkerReach};
    if (!drawGizmos) return;
    // The lines xMinus-xPlus and zMinus-zPlus and the sphere are drawn here
    // once the renderer offers marker lines.
}
