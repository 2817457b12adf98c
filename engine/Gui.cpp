#include "engine/Gui.h"

#include <algorithm>

#include "engine/Text.h"

namespace engine {

namespace {
constexpr const char* kAnchorNames[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                        "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
constexpr const char* kKindNames[] = {"label", "button", "texture", "box"};

std::string readStyleState(const Json& j, GuiStyleState& s, Resources& res) {
    if (j.contains("background") && !j["background"].is_null()) {
        std::string why;
        s.background = res.load<Texture>(j["background"].get<std::string>(), &why);
        if (!s.background) return why;
    }
    if (j.contains("textColor")) {
        struct Nothing : LoadContext {
            void deferObjectRef(std::string, std::function<void(ObjectRef)>) override {}
            void deferRemap(ObjectRef, std::function<void(ObjectRef)>) override {}
        } ctx;
        std::string err = FieldTraits<Color>::load(s.textColor, j["textColor"], ctx);
        if (!err.empty()) return "textColor: " + err;
    }
    return {};
}

std::string readStyle(const Json& j, GuiStyle& s, Resources& res) {
    static const char* known[] = {"fontSize", "alignment", "bold", "wordWrap", "normal", "hover", "active"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known))
            return "unknown style value \"" + it.key() + "\"";
    if (j.contains("fontSize")) s.fontSize = j["fontSize"].get<int>();
    if (j.contains("alignment") && !parseTextAnchor(j["alignment"].get<std::string>(), s.alignment))
        return "unknown alignment \"" + j["alignment"].get<std::string>() + "\"";
    if (j.contains("bold")) s.bold = j["bold"].get<bool>();
    if (j.contains("wordWrap")) s.wordWrap = j["wordWrap"].get<bool>();
    for (auto [key, state] : {std::pair{"normal", &s.normal}, {"hover", &s.hover}, {"active", &s.active}}) {
        if (key != std::string("normal") && !j.contains(key)) *state = s.normal;  // inherit the resting look
        if (j.contains(key)) {
            std::string err = readStyleState(j[key], *state, res);
            if (!err.empty()) return std::string(key) + ": " + err;
        }
    }
    return {};
}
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

std::shared_ptr<GuiSkin> GuiSkin::loadFile(const std::filesystem::path& p, std::string name, Resources& res, std::string& error) {
    std::string text;
    if (!readTextFile(p, text)) {
        error = p.string() + ": cannot read the skin";
        return nullptr;
    }
    auto skin = std::make_shared<GuiSkin>();
    skin->name = name;
    skin->path = p;
    skin->label.name = "label";
    skin->button.name = "button";
    skin->box.name = "box";
    try {
        Json j = parseJsonWithComments(text);
        if (j.contains("font")) {
            std::string why;
            skin->font = res.load<Font>(j["font"].get<std::string>(), &why);
            if (!skin->font) {
                error = p.string() + ": font: " + why;
                return nullptr;
            }
        }
        if (j.contains("defaultFontSize")) skin->defaultFontSize = j["defaultFontSize"].get<int>();
        for (auto [key, style] : {std::pair{"label", &skin->label}, {"button", &skin->button}, {"box", &skin->box}})
            if (j.contains(key)) {
                std::string err = readStyle(j[key], *style, res);
                if (!err.empty()) {
                    error = p.string() + ": " + key + ": " + err;
                    return nullptr;
                }
            }
        if (j.contains("styles"))
            for (auto it = j["styles"].begin(); it != j["styles"].end(); ++it) {
                GuiStyle s;
                s.name = it.key();
                std::string err = readStyle(it.value(), s, res);
                if (!err.empty()) {
                    error = p.string() + ": styles." + it.key() + ": " + err;
                    return nullptr;
                }
                skin->styles[it.key()] = s;
            }
    } catch (const Json::exception& e) {
        error = p.string() + ": " + e.what();
        return nullptr;
    }
    return skin;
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
    pointer_.pressed = p.pressedThisFrame;
    pointer_.released = p.releasedThisFrame;
    pointer_.held = p.held;
    pointer_.position = p.position;
    pointer_.pressPosition = p.pressPosition;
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
    c.font = skin().font;
    return c;
}

bool Gui::handleButton(const Rect& r, GuiDrawCommand& cmd) {
    auto inside = [&](Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; };
    cmd.hovered = enabled_ && inside(pointer_.position);
    cmd.pressed = enabled_ && pointer_.held && inside(pointer_.pressPosition) && inside(pointer_.position);
    // A click is a press and a release both inside the control.
    return enabled_ && pointer_.released && inside(pointer_.position) && inside(pointer_.pressPosition);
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

Vec2 Gui::textSize(const GuiStyle& style, std::string_view text) {
    GuiDrawCommand c;
    c.text.assign(text);
    c.fontSize = style.fontSize > 0 ? style.fontSize : skin().defaultFontSize;
    c.bold = style.bold;
    c.font = skin().font;
    return measureText(c, resources());
}

}  // namespace engine
