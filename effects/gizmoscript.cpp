#include "effects/gizmoscript.h"

ENGINE_REGISTER(gizmoscript)

void gizmoscript::describe(engine::ClassBuilder<gizmoscript>& c) { c.field("gizmoname", &gizmoscript::gizmoname); }

// The icon `gizmoname` at the object. Only the debug view shows markers, and
// the window renderer does not draw icons yet, so nothing is drawn.
void gizmoscript::OnDrawGizmos() {}
