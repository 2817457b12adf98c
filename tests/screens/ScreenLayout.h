// What a screen shows, read from one GUI pass's draw list and the touch
// controls' pictures: the things a player taps, the pictures and the texts,
// each with its rectangle on the screen; and what is wrong with them: taps
// that overlap each other or cover a picture's visible pixels or a text, a
// caption that overruns its button or plate, anything that leaves the screen
// (of a picture, only its visible pixels count).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Gui.h"
#include "engine/ImageElement.h"
#include "engine/Resources.h"
#include "render/Picture.h"

namespace layouttest {

enum class ItemKind { Tap, Picture, Text };

struct Item {
    ItemKind kind = ItemKind::Tap;
    std::string name;                          // a caption, a picture's name, a control's object name
    engine::Rect rect;                         // a tap's or a picture's rectangle, a text's drawn extent
    std::shared_ptr<engine::Texture> picture;  // a picture's or a touch control's texture: only its visible pixels count
    engine::Vec2 captionSize{0, 0};            // a tap's caption as drawn, pixels
};

struct Layout {
    float width = 0, height = 0;
    std::vector<Item> items;
    const Item* find(ItemKind kind, const std::string& name) const;
};

// Reads the front-most layer of a pass: under a picture drawn over the whole
// screen at a lower depth (the loading screen) nothing else is seen or
// tapped. A picture under a button of the same rectangle is that button's
// face; a label on a button's rectangle with its caption is its outline.
Layout readLayout(std::span<const engine::GuiDrawCommand> drawn, const std::vector<engine::ImageElement*>& controls,
                  engine::Vec2 screen, engine::Resources& resources);

// One fault, named by its kind and the names of the two things involved.
struct Finding {
    std::string what;    // "tap over tap", "tap over picture", "tap over text", "caption overruns", "off screen"
    std::string first, second;
    std::string detail;
    std::string text() const;
};

// Room a caption keeps on each side inside its button's frame, of the button's width.
inline constexpr float kCaptionMargin = 0.1f;
// A picture's pixel counts as visible from this alpha on (of 255).
inline constexpr int kVisibleAlpha = 64;
// The picture of a framed button; a text on it without a button is a captioned plate.
inline constexpr const char* kFramePicture = "Button";

class LayoutChecker {
public:
    std::vector<Finding> check(const Layout& layout);

private:
    int visiblePixels(const Item& picture, engine::Rect area);
    int visiblePixelsOffScreen(const Item& picture, engine::Rect screen);
    const rendertest::Picture* pixelsOf(const engine::Texture& texture);
    std::map<std::string, rendertest::Picture> pictures_;
};

engine::Rect intersection(engine::Rect a, engine::Rect b);   // empty (zero size) when they don't meet
bool overlaps(engine::Rect a, engine::Rect b);                 // they share an area, not just an edge

}  // namespace layouttest
