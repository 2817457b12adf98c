// The ball skin catalogue of the menu scene: one model per skin, all standing
// on their parent's origin, one shown at a time. It registers itself so that
// the skin chooser finds it, and on the first visit it has the keeper store
// its first entry, so a chosen skin exists from then on.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflect.h"

class Selector : public engine::Behaviour {
    ENGINE_CLASS(Selector)
public:
    // One entry: a model that carries the skin's mesh and material, and its display name.
    struct SelectionObject {
        engine::ObjectRef gameObject;
        std::string name;
        static void describe(engine::StructBuilder<SelectionObject>& b);
    };

    static inline engine::Ref<Selector> instance;   // the registered catalogue
    int currentSelection = 0;                       // entry shown
    std::vector<SelectionObject> objects;           // in browsing order
    int setObject = 0;                              // entry chosen last here

    void SelectObject(int index);
    void Switch(int step);
    void SetSelection();
    std::string CurrentSelectionName() const;

    void Awake() override;
    void Start() override;
    static void describe(engine::ClassBuilder<Selector>& c);

private:
    bool holds(int index) const { return index >= 0 && index < int(objects.size()); }
    engine::GameObject* model(int index) const;
    int entryOfCopy(const engine::GameObject* copy) const;
};
