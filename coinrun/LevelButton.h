// A tile of the coin run's level selection: its button loads the coin level
// behind the keeper's loading screen, and it shows a mark once the saved
// "level" record says that level has been cleared.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class LevelButton : public engine::Behaviour {
    ENGINE_CLASS(LevelButton)
public:
    std::string scene;             // the coin level's scene name
    engine::ObjectRef clearedMark; // shown when the record has reached this level; none: no mark

    void Load();
    void Start() override;
    static void describe(engine::ClassBuilder<LevelButton>& c);
};
