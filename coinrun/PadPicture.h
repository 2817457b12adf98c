// Lays a picture of the retained user interface (the UiImage on the same
// object) over one square of a pair of direction pads, so that the player
// sees where the invisible touch areas are, at every screen shape.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class PadPicture : public engine::Behaviour {
    ENGINE_CLASS(PadPicture)
public:
    engine::ObjectRef pads;        // the object with the LeftRight or UpDown pads
    bool second = false;           // the right or down square instead of the left or up one

    void LateUpdate() override;
    static void describe(engine::ClassBuilder<PadPicture>& c);
};
