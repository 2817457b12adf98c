/*
 * Keeps one skin model visible at a time and passes the chosen one to the keeper. Awake publishes
 * the catalogue, and Start then hides all models and matches the display to the skin the keeper
 * already holds. Browsing runs from Switch to SelectObject and changes only what is shown; a
 * choice is made in SetSelection, where the keeper clones the shown model.
 */
#include "screens/Selector.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "services/Utility.h"

ENGINE_REGISTER(Selector)

void Selector::SelectionObject::describe(engine::StructBuilder<SelectionObject>& b) {
    b.field("gameObject", &SelectionObject::gameObject).field("name", &SelectionObject::name);
}

void Selector::describe(engine::ClassBuilder<Selector>& c) {
    c.field("currentSelection", &Selector::currentSelection)
        .field("objects", &Selector::objects)
        .field("setObject", &Selector::setObject)
        .statics("instance", &Selector::instance)
        .message("Switch", &Selector::Switch)
        .message("SetSelection", &Selector::SetSelection);
}

// The newest catalogue takes over: there is one per menu scene.
void Selector::Awake() { instance = engine::refTo(this); }

// Every model goes to its parent's origin, hidden; then the first is shown.
void Selector::Start() {
    if (objects.empty()) {
        engine::log::error("Selector: the catalogue on \"" + gameObject().name + "\" has no entries");
        return;
    }
    for (int i = 0; i < int(objects.size()); ++i)
        if (engine::GameObject* m = model(i)) {
            m->setActive(false);
            m->transform().localPosition = {0, 0, 0};
        }
    SelectObject(0);
    currentSelection = 0;
    Utility* keeper = Utility::instance();
    if (!keeper) return;
    const int held = entryOfCopy(keeper->selectedObject.get());
    if (held < 0) {
        // The keeper holds nothing yet, so entry 0, shown just above, becomes the choice. A copy
        // that matches no entry here is left in place.
        if (!keeper->selectedObject.get()) SetSelection();
        return;
    }
    // The store opens on the skin the ball wears and marks it chosen.
    SelectObject(held);
    // The index is set directly because SetSelection would destroy the keeper's copy and clone the
    // same model again.
    setObject = held;
}

// The entry whose model the keeper's copy was cloned from (a clone is named
// after its template), or -1.
int Selector::entryOfCopy(const engine::GameObject* copy) const {
    if (!copy) return -1;
    for (int i = 0; i < int(objects.size()); ++i) {
        const engine::GameObject* m = objects[std::size_t(i)].gameObject.get();
        // A copy named "Red(Clone)" matches the model "Red". If two models share a name, the
        // earlier entry wins.
        if (m && copy->name == m->name + "(Clone)") return i;
    }
    return -1;
}

// Null means either an index out of range or an entry without a model; only the second is logged
// here.
engine::GameObject* Selector::model(int index) const {
    if (!holds(index)) return nullptr;
    engine::GameObject* m = objects[std::size_t(index)].gameObject.get();
    if (!m) engine::log::error("Selector: entry " + std::to_string(index) + " has no model");
    return m;
}

void Selector::SelectObject(int index) {
    if (!holds(index)) {
        engine::log::error("Selector: there is no entry " + std::to_string(index));
        return;
    }
    // Hiding comes before showing: when index is already the current entry, the reverse order
    // would leave its model hidden.
    if (engine::GameObject* shown = model(currentSelection)) shown->setActive(false);
    currentSelection = index;
    if (engine::GameObject* next = model(index)) next->setActive(true);
}

void Selector::Switch(int step) {
    int n = currentSelection + step;
    // Browsing wraps round: with 3 entries, step 1 from entry 2 gives 3 and so 0, and step -1 from
    // 0 gives 2. In an empty catalogue the result is refused by SelectObject.
    if (n >= int(objects.size())) n = 0;
    else if (n < 0) n = int(objects.size()) - 1;
    SelectObject(n);
}

void Selector::SetSelection() {
    engine::GameObject* shown = model(currentSelection);
    Utility* keeper = Utility::instance();
    // Without a model or a keeper nothing is stored, and setObject stays on the earlier choice.
    if (!shown || !keeper) return;
    keeper->SetSelection(*shown);
    setObject = currentSelection;
}

std::string Selector::CurrentSelectionName() const {
    return holds(currentSelection) ? objects[std::size_t(currentSelection)].name : std::string();
}
