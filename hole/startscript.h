// The start marker: clones the level's environment, the ball and the aim rig,
// in that order, the last two at the marker's own place.
#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Resources.h"

class startscript : public engine::Behaviour {
    ENGINE_CLASS(startscript)
public:
    std::shared_ptr<engine::Template> environment;
    std::shared_ptr<engine::Template> ball;
    std::shared_ptr<engine::Template> camControl;

    void Start() override;
    void OnDrawGizmos() override;
    static void describe(engine::ClassBuilder<startscript>& c);

private:
    void cloneAtMarker(const std::shared_ptr<engine::Template>& t, const char* what);
};
