/*
 * Works out once per frame whether the wanted screen is up and gives that answer to the direct
 * children, touching only those whose own active flag differs.
 */
#include "coinrun/ShowWithScreen.h"

#include "engine/Object.h"

ENGINE_REGISTER(ShowWithScreen)

void ShowWithScreen::describe(engine::ClassBuilder<ShowWithScreen>& c) {
    c.field("screenObject", &ShowWithScreen::screenObject)
        .field("screen", &ShowWithScreen::screen)
        .field("hiddenWhile", &ShowWithScreen::hiddenWhile);
}

bool ShowWithScreen::screenShowing() const {
    const engine::GameObject* o = screenObject.get();
    if (!o) return false;
    for (const auto& c : o->components()) {
        // A removed component can still be in the list, so it must not count as showing.
        if (c->isRemoved() || c->classInfo().name != screen) continue;
        const engine::FieldInfo* flag = hiddenWhile.empty() ? nullptr : c->classInfo().findField(hiddenWhile);
        // The first live match decides. Without a flag to read, because none was named or the
        // class has no such field, the screen counts as showing.
        return !flag || flag->get(c.get(), engine::SaveMode::Dump) != true;
    }
    return false;
}

// The children, not this object: it has to stay active to keep looking.
void ShowWithScreen::LateUpdate() {
    const bool show = screenShowing();
    for (engine::ObjectRef child : transform().children())
        if (engine::GameObject* o = child.get(); o && o->activeSelf() != show) o->setActive(show);
}
