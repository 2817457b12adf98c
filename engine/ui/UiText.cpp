/*
 * Draws text whose font size follows the screen. Each pass rewrites the caller's style from the
 * look, draws the shadow if there is one, then the text over it. Since the style is refilled every
 * time, changes to the look or the screen size show at the next pass.
 */
#include "engine/ui/UiText.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

ENGINE_REGISTER(UiText)

std::string FieldTraits<TextAnchor>::load(TextAnchor& v, const Json& j, LoadContext&) {
    // The type is tested first, so a non-string value gets the error text instead of reaching the
    // string conversion.
    if (!j.is_string() || !parseTextAnchor(j.get<std::string>(), v))
        return "expected an alignment such as \"middleCenter\", got " + (j.is_string() ? "\"" + j.get<std::string>() + "\"" : jsonTypeName(j));
    return {};
}

void UiTextLook::describe(StructBuilder<UiTextLook>& b) {
    b.field("fontSize", &UiTextLook::fontSize, "screen units")
        .field("fontOfWidth", &UiTextLook::fontOfWidth, "fraction of the screen width")
        .field("color", &UiTextLook::color)
        .field("bold", &UiTextLook::bold)
        .field("alignment", &UiTextLook::alignment)
        .field("shadow", &UiTextLook::shadow)
        .field("font", &UiTextLook::font);
}

void UiTextLook::styleFor(Vec2 screenSize, GuiStyle& style) const {
    // The fraction is cut off and the result kept at one pixel or more: on a 1280 by 720 screen,
    // fontSize 5 with no width share gives 36.
    style.fontSize = std::max(1, int(fontSize * UiElement::unitPixels(screenSize) + fontOfWidth * screenSize.x));
    style.normal.textColor = style.hover.textColor = style.active.textColor = color;
    style.bold = bold;
    style.alignment = alignment;
    style.font = font;
}

void drawUiText(Gui& g, Rect r, std::string_view text, const UiTextLook& look, GuiStyle& style, Vec2 screenSize) {
    look.styleFor(screenSize, style);
    if (look.shadow.a > 0) {
        // An offset that grows with the text, at least a pixel.
        const float offset = std::max(1.0f, float(style.fontSize) * 0.06f);
        // This is another name for the caller's style, not a copy, so the text colour has to be
        // put back before the second label.
        GuiStyle& shade = style;
        shade.normal.textColor = look.shadow;
        g.label({r.x + offset, r.y + offset, r.width, r.height}, text, shade);
        shade.normal.textColor = look.color;
    }
    g.label(r, text, style);
}

void UiText::describe(ClassBuilder<UiText>& c) {
    describeElement(c);
    c.field("text", &UiText::text).field("look", &UiText::look);
}

void UiText::OnGUI() {
    if (text.empty()) return;
    beginDrawing();
    // One screen size serves both the rectangle and the font, keeping them in step.
    const Vec2 screen = engine().app.screenSize();
    drawUiText(engine().gui, rect(screen), text, look, style_, screen);
}

}  // namespace engine
