// A panel of the retained user interface: a plain or pictured rectangle that
// holds other elements as its children (see UiElement.h).
#pragma once
#include <memory>

#include "engine/Resources.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiPanel : public UiElement {
    ENGINE_CLASS(UiPanel)
public:
    Color color{0, 0, 0, 0};            // fill, or the picture's tint; clear: draws nothing
    std::shared_ptr<Texture> picture;   // stretched over the panel; none: a plain fill

    void OnGUI() override;
    static void describe(ClassBuilder<UiPanel>& c);
};

// A picture of the retained user interface, kept in proportion inside its
// rectangle unless told to stretch over it.
class UiImage : public UiElement {
    ENGINE_CLASS(UiImage)
public:
    std::shared_ptr<Texture> picture;
    Color color{1, 1, 1, 1};            // tint
    bool preserveAspect = true;

    void OnGUI() override;
    static void describe(ClassBuilder<UiImage>& c);
};

}  // namespace engine
