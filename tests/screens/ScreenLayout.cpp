/*
 * Turns one GUI pass's draw commands and the touch controls into named rectangles, then lists
 * those that collide, overrun or leave the screen. The reading step drops what a full-screen
 * picture hides, folds faces and outlines into their buttons and measures the texts. The checking
 * step walks the resulting items and compares each tap with the others. Pictures are weighed by
 * the alpha of their own pixels, loaded from disk on first need and kept in the checker, so one
 * checker can serve several layouts.
 */
#include "screens/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/Object.h"
#include "engine/Text.h"

namespace layouttest {

using engine::GuiDrawCommand;
using engine::GuiDrawKind;
using engine::Rect;
using engine::Vec2;

namespace {

// Rectangles that differ by the outline's one-pixel offsets are the same place.
bool nearlySame(Rect a, Rect b) {
    // The position may shift by a pixel, plus a little slack for float rounding, but the size must
    // match: a label at (9, 300) fits a button at (10, 300) only if both are equally large.
    return std::abs(a.x - b.x) <= 1.01f && std::abs(a.y - b.y) <= 1.01f && std::abs(a.width - b.width) <= 0.01f &&
           std::abs(a.height - b.height) <= 0.01f;
}

Rect unite(Rect a, Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where text of this size stands in its rectangle, by the style's alignment.
Rect textExtent(const GuiDrawCommand& c, Vec2 size) {
    // Relies on the alignment values running row by row, three to a row: value 5 gives column 2
    // and row 1, right-aligned at middle height. Centred text wider than its rectangle sticks out
    // equally on both sides: 260 px in 200 starts 30 px to the left.
    const int column = int(c.alignment) % 3, row = int(c.alignment) / 3;
    const float x = column == 0 ? c.rect.x : column == 1 ? c.rect.x + (c.rect.width - size.x) * 0.5f : c.rect.x + c.rect.width - size.x;
    const float y = row == 0 ? c.rect.y : row == 1 ? c.rect.y + (c.rect.height - size.y) * 0.5f : c.rect.y + c.rect.height - size.y;
    return {x, y, size.x, size.y};
}

bool fullScreen(const GuiDrawCommand& c, Vec2 screen) { return c.rect == Rect{0, 0, screen.x, screen.y}; }

std::string rectText(Rect r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    return s.str();
}

// The front-most layer: a whole-screen picture at a lower depth hides what lies under it.
int frontDepth(std::span<const GuiDrawCommand> drawn, Vec2 screen) {
    int depth = 0;
    // The first cover counts whatever its depth; comparing with the initial 0 alone would miss one
    // at a positive depth.
    bool covered = false;
    for (const GuiDrawCommand& c : drawn)
        if (c.kind == GuiDrawKind::Texture && c.picture && fullScreen(c, screen) && (!covered || c.depth < depth)) {
            depth = c.depth;
            covered = true;
        }
    // With no cover, the largest int lets every command pass the caller's depth test.
    return covered ? depth : std::numeric_limits<int>::max();
}

}  // namespace

// The pointer leads into items, so it holds only while that vector is left unchanged.
const Item* Layout::find(ItemKind kind, const std::string& name) const {
    for (const Item& i : items)
        if (i.kind == kind && i.name == name) return &i;
    return nullptr;
}

Layout readLayout(std::span<const GuiDrawCommand> all, const std::vector<engine::ImageElement*>& controls, Vec2 screen,
                  engine::Resources& resources) {
    Layout layout;
    layout.width = screen.x;
    layout.height = screen.y;
    const int front = frontDepth(all, screen);
    std::vector<const GuiDrawCommand*> drawn;
    // Commands at the cover's own depth stay, the covering picture among them.
    for (const GuiDrawCommand& c : all)
        if (c.depth <= front) drawn.push_back(&c);

    auto buttonAt = [&](Rect r) {
        for (const GuiDrawCommand* b : drawn)
            if (b->kind == GuiDrawKind::Button && b->rect == r) return b;
        return static_cast<const GuiDrawCommand*>(nullptr);
    };
    auto pictureAt = [&](Rect r) {
        for (const GuiDrawCommand* p : drawn)
            if (p->kind == GuiDrawKind::Texture && p->picture && p->rect == r) return p->picture->name;
        return std::string();
    };
    auto isOutline = [&](const GuiDrawCommand& label) {
        for (const GuiDrawCommand* b : drawn)
            if (b->kind == GuiDrawKind::Button && b->text == label.text && nearlySame(b->rect, label.rect)) return true;
        return false;
    };

    std::map<std::string, Rect> texts;   // one caption's outline and fill make one text
    for (const GuiDrawCommand* c : drawn) {
        switch (c->kind) {
            case GuiDrawKind::Button: {
                Item tap{ItemKind::Tap, c->text, c->rect, nullptr, engine::measureText(*c, resources)};
                // A button without a caption takes its name from its own picture, else from the
                // first picture drawn on exactly its rectangle; with neither, the name stays
                // empty.
                if (tap.name.empty()) tap.name = c->picture ? c->picture->name : pictureAt(c->rect);
                layout.items.push_back(tap);
                break;
            }
            case GuiDrawKind::Texture:
                // A button's face must not become an item of its own, or the button would be
                // reported as a tap over its own picture.
                if (c->picture && !buttonAt(c->rect)) layout.items.push_back({ItemKind::Picture, c->picture->name, c->rect, c->picture, {}});
                break;
            case GuiDrawKind::Fill: break;  // plain panels behind the rest
            case GuiDrawKind::Label:
            case GuiDrawKind::Box: {
                if (c->text.empty() || isOutline(*c)) break;
                const Rect extent = textExtent(*c, engine::measureText(*c, resources));
                // The first drawing sets the extent and later ones widen it: 50 px of text at x
                // 100, outlined at 99 and 101, ends up 52 px wide from 99.
                auto [it, fresh] = texts.try_emplace(c->text, extent);
                if (!fresh) it->second = unite(it->second, extent);
                break;
            }
        }
    }
    for (const auto& [text, extent] : texts) layout.items.push_back({ItemKind::Text, text, extent, nullptr, {}});
    // Controls come from their own list and skip the depth filter, so the caller decides which are
    // shown. Having a texture, they are held to the screen's edge by their visible pixels.
    for (const engine::ImageElement* control : controls)
        layout.items.push_back({ItemKind::Tap, control->gameObject().name, control->guiRect(), control->texture, {}});
    return layout;
}

// Gives, for example, tap over tap: "Play" / "Quit" (200, 330, 10, 30); the second name is left
// out when empty.
std::string Finding::text() const { return what + ": \"" + first + "\"" + (second.empty() ? "" : " / \"" + second + "\"") + " " + detail; }

Rect intersection(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{x0, y0, 0, 0};
}

// Less than half a pixel in common is touching, not overlapping.
bool overlaps(Rect a, Rect b) {
    const Rect i = intersection(a, b);
    return i.width > 0.5f && i.height > 0.5f;
}

// A picture that fails to load gives null and is not remembered, so the next call tries again. Map
// entries don't move when others are added, so pointers handed out earlier stay valid.
const rendertest::Picture* LayoutChecker::pixelsOf(const engine::Texture& texture) {
    auto it = pictures_.find(texture.path.string());
    if (it == pictures_.end()) {
        rendertest::Picture p;
        if (!p.load(texture.path)) return nullptr;
        it = pictures_.emplace(texture.path.string(), std::move(p)).first;
    }
    return &it->second;
}

// The picture's own pixels under an area of the screen that it is stretched over.
int LayoutChecker::visiblePixels(const Item& picture, Rect area) {
    const rendertest::Picture* pixels = picture.picture ? pixelsOf(*picture.picture) : nullptr;
    if (!pixels) return int(area.width * area.height);   // no pixels to tell: all of it counts
    const Rect r = picture.rect;
    // Scales from screen to picture pixels: a 1400 px wide picture drawn 700 wide has sx 2, so 10
    // px of screen cover 20 columns. Rounding outwards below counts partly covered pixels too.
    const float sx = float(pixels->width()) / r.width, sy = float(pixels->height()) / r.height;
    const int u0 = int(std::floor((area.x - r.x) * sx)), u1 = int(std::ceil((area.x + area.width - r.x) * sx));
    const int v0 = int(std::floor((area.y - r.y) * sy)), v1 = int(std::ceil((area.y + area.height - r.y) * sy));
    int visible = 0;
    for (int v = std::max(v0, 0); v < std::min(v1, pixels->height()); ++v)
        for (int u = std::max(u0, 0); u < std::min(u1, pixels->width()); ++u) visible += pixels->alphaAt(u, v) >= kVisibleAlpha;
    return visible;
}

// A picture's visible pixels beyond the screen's edges (its see-through margins may reach past them).
int LayoutChecker::visiblePixelsOffScreen(const Item& picture, Rect screen) {
    const Rect r = picture.rect;
    const float right = r.x + r.width, bottom = r.y + r.height;
    // A strip has a negative size where the picture stays inside that edge, and the size test
    // skips it. A picture wholly outside makes a strip larger than itself, which the intersection
    // trims. A corner past two edges is counted in both strips.
    const Rect beyond[] = {
        {r.x, r.y, screen.x - r.x, r.height},                                 // left
        {screen.x + screen.width, r.y, right - screen.x - screen.width, r.height},  // right
        {r.x, r.y, r.width, screen.y - r.y},                                  // top
        {r.x, screen.y + screen.height, r.width, bottom - screen.y - screen.height},  // bottom
    };
    int visible = 0;
    for (const Rect& strip : beyond)
        if (strip.width > 0.5f && strip.height > 0.5f) visible += visiblePixels(picture, intersection(strip, r));
    return visible;
}

namespace {

// A rectangle wholly outside meets the screen in zero size, so it counts as leaving too; up to
// half a pixel is let pass.
bool leaves(Rect r, Rect screen) {
    const Rect onScreen = intersection(r, screen);
    return std::abs(onScreen.width - r.width) > 0.5f || std::abs(onScreen.height - r.height) > 0.5f;
}

// A caption (with its margin on both sides) must fit its frame's width, and its lines the height.
void checkCaption(const std::string& name, Vec2 caption, Rect frame, const char* frameKind, std::vector<Finding>& found) {
    // The margin applies to the width alone: a 120 px frame leaves 96 px for the caption.
    const float room = frame.width * (1 - 2 * kCaptionMargin);
    if (caption.x > room || caption.y > frame.height)
        found.push_back({"caption overruns", name, "",
                         "caption " + std::to_string(int(std::ceil(caption.x))) + " x " + std::to_string(int(caption.y)) + " in a " +
                             frameKind + " " + rectText(frame) + " with room for " + std::to_string(int(room))});
}

}  // namespace

std::vector<Finding> LayoutChecker::check(const Layout& layout) {
    std::vector<Finding> found;
    const Rect screen{0, 0, layout.width, layout.height};
    const auto& items = layout.items;
    for (std::size_t a = 0; a < items.size(); ++a) {
        const Item& i = items[a];
        // Items with a texture are judged by their pixels, the rest by their bare rectangle.
        if (i.picture) {
            if (leaves(i.rect, screen))
                if (const int visible = visiblePixelsOffScreen(i, screen); visible > 0)
                    found.push_back({"off screen", i.name, "", std::to_string(visible) + " visible picture pixels beyond the edge of " + rectText(i.rect)});
        } else if (leaves(i.rect, screen)) {
            found.push_back({"off screen", i.name, "", rectText(i.rect)});
        }
        // The text's centre decides which plate it stands on, so a text wider than the plate is
        // still matched and measured.
        if (i.kind == ItemKind::Text)
            for (const Item& plate : items)
                if (plate.kind == ItemKind::Picture && plate.name == kFramePicture &&
                    plate.rect.contains({i.rect.x + i.rect.width / 2, i.rect.y + i.rect.height / 2}))
                    checkCaption(i.name, {i.rect.width, i.rect.height}, plate.rect, "plate", found);
        // Only taps go on from here: pictures and texts may overlap one another freely.
        if (i.kind != ItemKind::Tap) continue;
        if (i.captionSize.x > 0) checkCaption(i.name, i.captionSize, i.rect, "button", found);
        // Starts from the first item, since a picture or text may come before the tap in the list.
        for (std::size_t b = 0; b < items.size(); ++b) {
            const Item& o = items[b];
            if (b == a || !overlaps(i.rect, o.rect)) continue;
            const Rect common = intersection(i.rect, o.rect);
            // Each pair of taps is met twice, once from either side; b > a reports it once.
            if (o.kind == ItemKind::Tap && b > a)
                found.push_back({"tap over tap", i.name, o.name, rectText(common)});
            else if (o.kind == ItemKind::Text)
                found.push_back({"tap over text", i.name, o.name, rectText(common)});
            else if (o.kind == ItemKind::Picture)
                if (const int visible = visiblePixels(o, common); visible > 0)
                    found.push_back({"tap over picture", i.name, o.name, std::to_string(visible) + " visible picture pixels in " + rectText(common)});
        }
    }
    return found;
}

}  // namespace layouttest
