// A text label of the retained user interface: one line or a few, in a size
// given in screen units so that it grows with the screen (see UiElement.h).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Gui.h"
#include "engine/MediaFiles.h"
#include "engine/ui/UiElement.h"

namespace engine {

// Alignments read as the GUI names them: "upperLeft" ... "lowerRight".
template <>
struct FieldTraits<TextAnchor> {
    static Json save(const TextAnchor& v, SaveMode) { return textAnchorName(v); }
    static std::string load(TextAnchor& v, const Json& j, LoadContext&);
};

// What a label and a button caption share: text size, colour, weight, alignment.
struct UiTextLook {
    float fontSize = 5;                         // screen units
    float fontOfWidth = 0;                      // fraction of the screen width, added to fontSize
    Color color{1, 1, 1, 1};
    bool bold = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color shadow{0, 0, 0, 0};                   // drawn a little below and right; clear: none
    std::shared_ptr<Font> font;                 // none: the GUI's default face

    static void describe(StructBuilder<UiTextLook>& b);
    // The GUI style for this screen; `style` keeps its storage between passes.
    void styleFor(Vec2 screenSize, GuiStyle& style) const;
};

class UiText : public UiElement {
    ENGINE_CLASS(UiText)
public:
    std::string text;
    UiTextLook look;

    void setText(std::string_view t) { text.assign(t); }
    void OnGUI() override;
    static void describe(ClassBuilder<UiText>& c);

private:
    GuiStyle style_;
};

// Draws `text` in the rectangle with the style's colour and, when the look
// asks for one, its shadow first.
void drawUiText(Gui& g, Rect r, std::string_view text, const UiTextLook& look, GuiStyle& style, Vec2 screenSize);

}  // namespace engine
