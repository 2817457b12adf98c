#include "hole/falllimit.h"

#include "engine/Gizmos.h"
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
// the marker, and the outline of the fall height over the whole course, where
// the lines alone are lost in the distance.
void falllimit::OnDrawGizmos() {
    const engine::Vec3 p = transform().position();
    xPlus = p + engine::Vec3{kMarkerReach, 0, 0};
    xMinus = p - engine::Vec3{kMarkerReach, 0, 0};
    zPlus = p + engine::Vec3{0, 0, kMarkerReach};
    zMinus = p - engine::Vec3{0, 0, kMarkerReach};
    if (!drawGizmos) return;
    engine::Gizmos& g = engine::gizmos();
    g.color = {1, 0, 0, 1};
    g.line(xMinus, xPlus);
    g.line(zMinus, zPlus);
    g.wireSphere(p, 0.5f);
    constexpr float kOutlineReach = 50;   // beyond any course's ground
    g.wireBox(p, {2 * kOutlineReach, 0, 2 * kOutlineReach});
}
