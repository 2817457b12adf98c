#include "engine/Gui.h"

#include <algorithm>

#include "engine/Text.h"

namespace engine {

namespace {
constexpr const char* kAnchorNames[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                        "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
constexpr const char* kKindNames[] = {"label", "button", "texture", "box", "fill"};
}  // namespace

const char* textAnchorName(TextAnchor a) { return kAnchorNames[int(a)]; }
bool parseTextAnchor(std::string_view s, TextAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (s == kAnchorNames[i]) {
            out = TextAnchor(i);
            return true;
        }
    return false;
}
const char* guiDrawKindName(GuiDrawKind k) { return kKindNames[int(k)]; }

GuiStyle* GuiSkin::find(std::string_view styleName) {
    if (styleName == "label") return &label;
    if (styleName == "button") return &button;
    if (styleName == "box") return &box;
    auto it = styles.find(styleName);
    return it == styles.end() ? nullptr : &it->second;
}

Gui::Gui() : defaultSkin_(std::make_shared<GuiSkin>()) {
    defaultSkin_->name = "default";
    defaultSkin_->label.name = "label";
    defaultSkin_->button.name = "button";
    defaultSkin_->button.alignment = TextAnchor::MiddleCenter;
    defaultSkin_->box.name = "box";
    drawList_.reserve(256);
    sorted_.reserve(256);
}

void Gui::beginPass(Vec2 screenSize, const InputPointerView& p) {
    screen_ = screenSize;
    pointer_ = p;
    drawList_.clear();
    sorted_.clear();
    depth_ = 0;
    tint_ = Color::white();
    scale_ = {1, 1, 1};
    skin_.reset();
}

void Gui::resetPassState() {
    scale_ = {1, 1, 1};
    depth_ = 0;
}

const std::vector<const GuiDrawCommand*>& Gui::sortedDrawList() {
    sorted_.clear();
    for (const GuiDrawCommand& c : drawList_) sorted_.push_back(&c);
    // The commands lie in one vector, so their addresses are their drawing
    // order: an in-place sort on (depth, address) is stable without scratch memory.
    std::sort(sorted_.begin(), sorted_.end(), [](const GuiDrawCommand* a, const GuiDrawCommand* b) {
        return a->depth != b->depth ? a->depth > b->depth : a < b;
    });
    return sorted_;
}

void Gui::setSkin(std::shared_ptr<GuiSkin> s) { skin_ = std::move(s); }
GuiSkin& Gui::skin() { return skin_ ? *skin_ : *defaultSkin_; }

Rect Gui::toScreen(Rect r) const { return {r.x * scale_.x, r.y * scale_.y, r.width * scale_.x, r.height * scale_.y}; }

GuiDrawCommand& Gui::push(GuiDrawKind kind, Rect screenRect, std::string_view text, const GuiStyle& style) {
    GuiDrawCommand& c = drawList_.emplace_back();
    c.kind = kind;
    c.rect = screenRect;
    c.text.assign(text);
    c.style = style.name;
    const int size = style.fontSize > 0 ? style.fontSize : skin().defaultFontSize;
    c.fontSize = int(float(size) * scale_.y);
    c.alignment = style.alignment;
    c.bold = style.bold;
    c.wordWrap = style.wordWrap;
    c.color = style.normal.textColor;
    c.background = style.normal.background;
    c.tint = tint_;
    c.enabled = enabled_;
    c.depth = depth_;
    c.font = style.font ? style.font : skin().font;
    return c;
}

bool Gui::handleButton(const Rect& r, GuiDrawCommand& cmd) {
    auto inside = [&](Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; };
    cmd.hovered = enabled_ && inside(pointer_.position);
    cmd.pressed = enabled_ && pointer_.held && inside(pointer_.pressPosition) && inside(pointer_.position);
    // A click is a press and a release both inside the control.
    return enabled_ && pointer_.releasedThisFrame && inside(pointer_.position) && inside(pointer_.pressPosition);
}

void Gui::label(Rect r, std::string_view text) { label(r, text, skin().label); }
void Gui::label(Rect r, std::string_view text, const GuiStyle& style) { push(GuiDrawKind::Label, toScreen(r), text, style); }

bool Gui::button(Rect r, std::string_view text) { return button(r, text, skin().button); }
bool Gui::button(Rect r, std::string_view text, std::string_view styleName) {
    const GuiStyle* s = skin().find(styleName);
    return button(r, text, s ? *s : skin().button);
}
bool Gui::button(Rect r, std::string_view text, const GuiStyle& style) {
    const Rect sr = toScreen(r);
    GuiDrawCommand& c = push(GuiDrawKind::Button, sr, text, style);
    const bool clicked = handleButton(sr, c);
    if (c.pressed) {
        c.color = style.active.textColor;
        c.background = style.active.background;
    } else if (c.hovered) {
        c.color = style.hover.textColor;
        c.background = style.hover.background;
    }
    return clicked;
}
bool Gui::button(Rect r, const std::shared_ptr<Texture>& picture) {
    const bool clicked = button(r, "", skin().button);
    drawList_.back().picture = picture;
    return clicked;
}

void Gui::drawTexture(Rect r, const std::shared_ptr<Texture>& texture) {
    GuiDrawCommand& c = push(GuiDrawKind::Texture, toScreen(r), "", skin().label);
    c.style.clear();
    c.picture = texture;
    c.background.reset();
}

void Gui::box(Rect r, std::string_view text) { push(GuiDrawKind::Box, toScreen(r), text, skin().box); }

void Gui::fill(Rect r, Color colour) {
    GuiDrawCommand& c = push(GuiDrawKind::Fill, toScreen(r), "", skin().label);
    c.style.clear();
    c.background.reset();
    c.tint = {colour.r * tint_.r, colour.g * tint_.g, colour.b * tint_.b, colour.a * tint_.a};
}

Vec2 Gui::textSize(const GuiStyle& style, std::string_view text) {
    const int size = style.fontSize > 0 ? style.fontSize : skin().defaultFontSize;
    return measureText(text, skin().font, style.bold, size, false, 0, resources());
}

}  // namespace engine
