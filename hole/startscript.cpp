#include "hole/startscript.h"

#include "engine/Gizmos.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneFile.h"

ENGINE_REGISTER(startscript)

void startscript::describe(engine::ClassBuilder<startscript>& c) {
    c.field("environment", &startscript::environment).field("ball", &startscript::ball).field("camControl", &startscript::camControl);
}

// A missing template is logged and skipped; the others are still cloned.
void startscript::Start() {
    if (environment) engine::instantiate(*environment);
    else engine::log::error("startscript on \"" + gameObject().name + "\": no environment template, skipped");
    cloneAtMarker(ball, "ball");
    cloneAtMarker(camControl, "camControl");
}

void startscript::cloneAtMarker(const std::shared_ptr<engine::Template>& t, const char* what) {
    if (!t) {
        engine::log::error("startscript on \"" + gameObject().name + "\": no " + what + " template, skipped");
        return;
    }
    engine::instantiate(*t, transform().position(), transform().rotation());
}

// Where the ball is set down, and an arrow the way it is first struck.
void startscript::OnDrawGizmos() {
    constexpr float kArrowLength = 1.5f;
    engine::Gizmos& g = engine::gizmos();
    g.color = {0.3f, 1, 0.4f, 1};
    const engine::Vec3 at = transform().position();
    g.icon(at);
    g.arrow(at, at + transform().forward() * kArrowLength);
}
