#include "effects/gizmoscript.h"

#include "engine/Gizmos.h"
#include "engine/Object.h"

ENGINE_REGISTER(gizmoscript)

void gizmoscript::describe(engine::ClassBuilder<gizmoscript>& c) { c.field("gizmoname", &gizmoscript::gizmoname); }

// The mark that stands for the icon `gizmoname`, at the object.
void gizmoscript::OnDrawGizmos() { engine::gizmos().icon(transform().position()); }
