/*
 * Draws a button and, when it is pressed, calls an operation that is named by text on a component.
 * The text is split into class and operation, checked against the registered classes, and matched
 * to a live component at each click, so no receiver is held between clicks. Start makes the same
 * check only to log a bad binding early, and Click repeats it before calling.
 */
#include "engine/ui/UiButton.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

ENGINE_REGISTER(UiButton)

namespace {
struct Binding {
    std::string_view className, operation;
};

// "Class.Operation" split at its one dot; empty parts when it is not of that shape.
Binding parseBinding(std::string_view s) {
    const std::size_t dot = s.find('.');
    // "Door.Open" gives "Door" and "Open", while ".Open", "Door." and "A.B.C" give empty parts.
    // The parts are views into the caller's text and must not outlive it.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == s.size() || s.find('.', dot + 1) != std::string_view::npos) return {};
    return {s.substr(0, dot), s.substr(dot + 1)};
}

Component* ofClass(const GameObject& o, std::string_view className) {
    // The class name must match exactly; a component of a derived class does not count.
    for (const auto& c : o.components())
        if (!c->isRemoved() && c->classInfo().name == className) return c.get();
    return nullptr;
}

// Why a binding cannot be called, or empty when it can (as far as the classes tell).
std::string bindingProblem(std::string_view onClick) {
    const Binding b = parseBinding(onClick);
    if (b.className.empty()) return "\"" + std::string(onClick) + "\" is not of the form \"Class.Operation\"";
    const ClassInfo* cls = classes::find(b.className);
    if (!cls) return "there is no class \"" + std::string(b.className) + "\"";
    if (!cls->findOperation(b.operation))
        return "the class " + std::string(b.className) + " has no public operation \"" + std::string(b.operation) + "\"";
    return {};
}
}  // namespace

void UiButton::describe(ClassBuilder<UiButton>& c) {
    describeElement(c);
    c.field("caption", &UiButton::caption)
        .field("look", &UiButton::look)
        .field("picture", &UiButton::picture)
        .field("color", &UiButton::color)
        .field("target", &UiButton::target)
        .field("onClick", &UiButton::onClick, "Class.Operation");
}

void UiButton::Start() {
    if (const std::string why = bindingProblem(onClick); !why.empty())
        log::error("UiButton \"" + gameObject().name + "\": " + why);
}

Component* UiButton::boundBehaviour(std::string_view className) const {
    // A target that resolves is final: if it lacks the class the click fails, with no search
    // elsewhere.
    if (GameObject* t = target.get()) return ofClass(*t, className);
    if (Component* own = ofClass(gameObject(), className)) return own;
    // Last resort: the first match in the object list's order wins, so several candidates call for
    // an explicit target.
    for (GameObject* o : objects().all())
        if (o->activeInHierarchy() && !o->isDestroyed())
            if (Component* c = ofClass(*o, className)) return c;
    return nullptr;
}

bool UiButton::Click() {
    if (const std::string why = bindingProblem(onClick); !why.empty()) {
        log::error("UiButton \"" + gameObject().name + "\": " + why);
        return false;
    }
    const Binding b = parseBinding(onClick);
    Component* receiver = boundBehaviour(b.className);
    if (!receiver) {
        log::error("UiButton \"" + gameObject().name + "\": no " + std::string(b.className) + " to call " + onClick + " on");
        return false;
    }
    // The lookup cannot come back null: bindingProblem found this operation, and the receiver's
    // class has the same name.
    receiver->classInfo().findOperation(b.operation)->invoke(*receiver, MessageArg::none());
    return true;
}

void UiButton::OnGUI() {
    beginDrawing();
    Gui& g = engine().gui;
    const Vec2 screen = engine().app.screenSize();
    const Rect r = rect(screen);
    // A picture takes the place of the plain fill, and a fully transparent colour without a
    // picture draws no background.
    if (picture) drawTinted(g, r, picture, color);
    else if (color.a > 0) g.fill(r, color);
    look.styleFor(screen, style_);
    // The caption is the button itself, so hit testing and the pressed look are the GUI's.
    if (g.button(r, caption, style_)) Click();
}

}  // namespace engine
