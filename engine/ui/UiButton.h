// A button of the retained user interface: a pictured or plain rectangle with
// a caption that, when clicked (pressed and released on it by finger 0, the
// GUI's pointer), calls a public operation of a behaviour by name. The
// binding reads "Class.Operation", for example "SceneHandler.PlayClicked";
// the class declares the operation once, in its describe(), with
// operation(). The behaviour is the first of that class on `target`, or,
// with no target, on the button's own object or else anywhere in the scene.
// A binding that names no such class or operation is logged at start-up and
// on every click, and the click does nothing else.
#pragma once
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/ui/UiText.h"

namespace engine {

class UiButton : public UiElement {
    ENGINE_CLASS(UiButton)
public:
    std::string caption;
    UiTextLook look;                     // of the caption
    std::shared_ptr<Texture> picture;    // stretched under the caption; none: a plain fill
    Color color{1, 1, 1, 1};             // the picture's tint, or the fill
    ObjectRef target;                    // where the behaviour is; none: see above
    std::string onClick;                 // "Class.Operation"

    // Calls the bound operation; false, with a logged error, when there is none.
    bool Click();
    void Start() override;
    void OnGUI() override;
    static void describe(ClassBuilder<UiButton>& c);

private:
    Component* boundBehaviour(std::string_view className) const;
    GuiStyle style_;
};

}  // namespace engine
