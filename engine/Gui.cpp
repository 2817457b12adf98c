/*
 * Draws controls and answers clicks in the same call: each control adds a command to the draw
 * list, and a button returns at once whether it was pressed. A pass begins with beginPass, then
 * steerFocus, then the controls. Keyboard focus works on the buttons of the previous pass, because
 * those of the current one are not known until they are drawn. Slots in the draw list are reused
 * from pass to pass, with used_ counting those in use.
 */
#include "engine/Gui.h"

#include <algorithm>
#include <cmath>

#include "engine/Text.h"

namespace engine {

namespace {
// Indexed by the enum's value, so the order must match TextAnchor, and the count must match the 9
// in parseTextAnchor.
constexpr const char* kAnchorNames[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                        "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
// In the order of GuiDrawKind, whose value is the index.
constexpr const char* kKindNames[] = {"label", "button", "texture", "box", "fill"};
}  // namespace

const char* textAnchorName(TextAnchor a) { return kAnchorNames[int(a)]; }
// Matches the whole name, case included; on failure `out` keeps its old value.
bool parseTextAnchor(std::string_view s, TextAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (s == kAnchorNames[i]) {
            out = TextAnchor(i);
            return true;
        }
    return false;
}
const char* guiDrawKindName(GuiDrawKind k) { return kKindNames[int(k)]; }

// The three built-in names are tried first, so an entry in `styles` under one of them is not
// reached. An unknown name gives null, and the caller picks the fallback.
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
    lastButtons_.reserve(64);
    drawList_.reserve(256);
    sorted_.reserve(256);
}

void Gui::beginPass(Vec2 screenSize, const InputPointerView& p) {
    screen_ = screenSize;
    pointer_ = p;
    // Must come before used_ returns to 0, while the draw list still holds the last pass.
    rememberButtons();
    buttonIndex_ = 0;
    // A key press counts for one pass only; steerFocus sets it again if needed.
    pressFocus_ = false;
    if (p.pressedThisFrame) focusShown_ = false;   // the pointer took over
    // Let go of last pass's textures and fonts; the strings keep their room.
    for (std::size_t i = 0; i < used_; ++i) {
        drawList_[i].picture.reset();
        drawList_[i].background.reset();
        drawList_[i].font.reset();
    }
    used_ = 0;
    sorted_.clear();
    depth_ = 0;
    tint_ = Color::white();
    scale_ = {1, 1, 1};
    offset_ = {0, 0};
    skin_.reset();
}

// ---- focus ring ----------------------------------------------------------

namespace {
Vec2 centreOf(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
void collectButtons(std::span<const GuiDrawCommand> drawn, std::vector<Rect>& out) {
    out.clear();
    // Disabled buttons are left out here and not counted in takeFocus. The two must agree, since a
    // position in this list is compared with buttonIndex_.
    for (const GuiDrawCommand& c : drawn)
        if (c.kind == GuiDrawKind::Button && c.enabled) out.push_back(c.rect);
}
}  // namespace

void Gui::rememberButtons() {
    const std::size_t before = lastButtons_.size();
    collectButtons(drawList(), lastButtons_);
    // Another screen: the ring starts again from its first button.
    if (lastButtons_.size() != before) {
        focus_ = 0;
        focusShown_ = false;
    }
}

std::vector<Rect> Gui::focusableButtons() const {
    std::vector<Rect> out;
    collectButtons(drawList(), out);
    return out;
}

// Needs a valid `fromIndex`, and so at least one button. The lowest score wins, and on a tie the
// one drawn first. Going down from (100, 100), a button at (100, 180) scores 80, while one at
// (140, 150) scores 50 + 2 * 40 = 130, so the farther one straight below is taken.
int Gui::focusNeighbour(const std::vector<Rect>& buttons, int fromIndex, FocusMove move) {
    const int n = int(buttons.size());
    const Vec2 from = centreOf(buttons[std::size_t(fromIndex)]);
    const bool vertical = move == FocusMove::Up || move == FocusMove::Down;
    const float sign = move == FocusMove::Down || move == FocusMove::Right ? 1.0f : -1.0f;
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 d = centreOf(buttons[std::size_t(i)]) - from;
        const float along = sign * (vertical ? d.y : d.x), across = std::abs(vertical ? d.x : d.y);
        // Passes over the starting button itself and those level with it.
        if (along <= 0.5f) continue;
        // Straight on counts for more than off to the side.
        const float score = along + 2 * across;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    // Otherwise the step wraps: of 3 buttons, Down from index 2 goes to 0 and Up from 0 goes to 2.
    // Adding n - 1 steps back without a negative remainder.
    if (best >= 0) return best;
    // Nothing that way: on round the buttons in drawing order, so every one can be reached.
    return (fromIndex + (sign > 0 ? 1 : n - 1)) % n;
}

namespace {
// The top button (leftmost of a row), or the bottom one (rightmost).
int edgeButton(const std::vector<Rect>& buttons, bool top) {
    // Reading order: by y, then by x. Buttons form a row only when their y is exactly equal.
    auto before = [&](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    int best = 0;
    for (int i = 1; i < int(buttons.size()); ++i) {
        const Rect& r = buttons[std::size_t(i)];
        const Rect& b = buttons[std::size_t(best)];
        if (top ? before(r, b) : before(b, r)) best = i;
    }
    return best;
}
}  // namespace

void Gui::steerFocus(FocusMove move) {
    if (move == FocusMove::None || lastButtons_.empty()) return;
    focus_ = std::min(focus_, int(lastButtons_.size()) - 1);
    if (move == FocusMove::Press) {
        // Enter presses nothing while the ring is hidden, so a player cannot set off a button that
        // is not marked.
        pressFocus_ = focusShown_;
        return;
    }
    if (!focusShown_) {
        // Left and right also turn the aim in play: only up and down bring the
        // ring out, on the top button for down and the bottom one for up.
        focusShown_ = move == FocusMove::Up || move == FocusMove::Down;
        if (focusShown_) focus_ = edgeButton(lastButtons_, move == FocusMove::Down);
        // The key that brings the ring out does not also move it.
        return;
    }
    focus_ = focusNeighbour(lastButtons_, focus_, move);
}

// Call once for each button, in drawing order, as it does the counting. A disabled button returns
// before the count, which keeps the numbers in step with collectButtons.
bool Gui::takeFocus(GuiDrawCommand& cmd) {
    if (!cmd.enabled) return false;
    const bool inFocus = focusShown_ && buttonIndex_ == focus_;
    ++buttonIndex_;
    cmd.focused = inFocus;
    return inFocus && pressFocus_;
}

// Keeps one behaviour's scale, offset and depth from reaching the next one's controls. Skin and
// tint are not touched and carry on through the pass.
void Gui::resetPassState() {
    scale_ = {1, 1, 1};
    offset_ = {0, 0};
    depth_ = 0;
}

// Higher depths come first, so lower ones are drawn later and end up on top. The pointers lead
// into the draw list and hold only until another control is added, which may move it.
const std::vector<const GuiDrawCommand*>& Gui::sortedDrawList() {
    sorted_.clear();
    for (const GuiDrawCommand& c : drawList()) sorted_.push_back(&c);
    // The commands lie in one vector, so their addresses are their drawing
    // order: an in-place sort on (depth, address) is stable without scratch memory.
    std::sort(sorted_.begin(), sorted_.end(), [](const GuiDrawCommand* a, const GuiDrawCommand* b) {
        return a->depth != b->depth ? a->depth > b->depth : a < b;
    });
    return sorted_;
}

// Setting null brings back the default skin, so skin() has one to return either way.
void Gui::setSkin(std::shared_ptr<GuiSkin> s) { skin_ = std::move(s); }
GuiSkin& Gui::skin() { return skin_ ? *skin_ : *defaultSkin_; }

// Scale first, then offset: with a scale of 2 and an offset of 5, x = 10 becomes 25 and a width of
// 30 becomes 60.
Rect Gui::toScreen(Rect r) const {
    return {offset_.x + r.x * scale_.x, offset_.y + r.y * scale_.y, r.width * scale_.x, r.height * scale_.y};
}

GuiDrawCommand& Gui::push(GuiDrawKind kind, Rect screenRect, std::string_view text, const GuiStyle& style) {
    // The slot may hold a command from an earlier pass, so every field has to be set below; one
    // left out would show its old value. The returned reference lasts until the next push.
    if (used_ == drawList_.size()) drawList_.emplace_back();
    GuiDrawCommand& c = drawList_[used_++];
    c.kind = kind;
    c.picture.reset();
    c.hovered = c.pressed = c.focused = false;
    c.rect = screenRect;
    c.text.assign(text);
    c.style = style.name;
    const int size = style.fontSize > 0 ? style.fontSize : skin().defaultFontSize;
    // Text follows the vertical scale, and the fraction is cut off: size 15 at 1.5 gives 22.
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
    // `r` is in screen units, like the pointer. The right and bottom edges are outside, so two
    // touching buttons never both take the same point.
    auto inside = [&](Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; };
    cmd.hovered = enabled_ && inside(pointer_.position);
    cmd.pressed = enabled_ && pointer_.held && inside(pointer_.pressPosition) && inside(pointer_.position);
    // A click is a press and a release both inside the control.
    const bool clicked = enabled_ && pointer_.releasedThisFrame && inside(pointer_.position) && inside(pointer_.pressPosition);
    // takeFocus has to stand on the left: it counts the button, and `clicked || takeFocus(cmd)`
    // would skip the count on a click and shift the numbers of the buttons after it.
    return takeFocus(cmd) || clicked;
}

void Gui::label(Rect r, std::string_view text) { label(r, text, skin().label); }
void Gui::label(Rect r, std::string_view text, const GuiStyle& style) { push(GuiDrawKind::Label, toScreen(r), text, style); }

bool Gui::button(Rect r, std::string_view text) { return button(r, text, skin().button); }
bool Gui::button(Rect r, std::string_view text, std::string_view styleName) {
    const GuiStyle* s = skin().find(styleName);
    // An unknown style name falls back to the skin's button style.
    return button(r, text, s ? *s : skin().button);
}
bool Gui::button(Rect r, std::string_view text, const GuiStyle& style) {
    const Rect sr = toScreen(r);
    GuiDrawCommand& c = push(GuiDrawKind::Button, sr, text, style);
    const bool clicked = handleButton(sr, c);
    // Tested before hover, because a pressed button is also hovered.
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
    // Set after the call, since push empties the picture; the button's command is the last one
    // added.
    drawList_[used_ - 1].picture = picture;
    return clicked;
}

void Gui::drawTexture(Rect r, const std::shared_ptr<Texture>& texture) {
    // The label style only fills the slot. Its name and background are then taken off, leaving the
    // picture with the current tint.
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
    // The tint multiplies alpha as well, so a half-clear colour under a half-clear tint is drawn
    // at 0.25.
    c.tint = {colour.r * tint_.r, colour.g * tint_.g, colour.b * tint_.b, colour.a * tint_.a};
}

// Measures at the size before scale_, so the result fits the units of the rectangles passed to the
// controls.
Vec2 Gui::textSize(const GuiStyle& style, std::string_view text) {
    const int size = style.fontSize > 0 ? style.fontSize : skin().defaultFontSize;
    return measureText(text, skin().font, style.bold, size, false, 0, resources());
}

}  // namespace engine
