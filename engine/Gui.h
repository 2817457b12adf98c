// Immediate-mode GUI. A screen draws its controls on every GUI pass; a button
// returns true on the pass in which it is clicked. Rectangles are pixels from
// the top-left corner. Each pass leaves a draw list that backends draw (the
// window) or keep (headless runs, for tests and the dump).
#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
const char* textAnchorName(TextAnchor a);
bool parseTextAnchor(std::string_view s, TextAnchor& out);

struct GuiStyleState {
    std::shared_ptr<Texture> background;   // stretched over the control, or none
    Color textColor{0, 0, 0, 1};
};

struct GuiStyle {
    std::string name;
    int fontSize = 0;                       // pixels; 0 means the skin's default
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wordWrap = false;
    GuiStyleState normal, hover, active;    // at rest, under the pointer, pressed
    std::shared_ptr<Font> font;             // none: the skin's
};

class GuiSkin : public Resource {
public:
    static constexpr const char* kFolder = "skins";
    static constexpr const char* kKind = "GUI skin";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<GuiSkin> loadFile(const std::filesystem::path& p, std::string name, Resources& res, std::string& error);

    std::shared_ptr<Font> font;
    int defaultFontSize = 16;
    GuiStyle label, button, box;
    std::map<std::string, GuiStyle, std::less<>> styles;  // further named styles
    GuiStyle* find(std::string_view styleName);
};

enum class GuiDrawKind { Label, Button, Texture, Box, Fill };

// Moving the focus ring over a screen's buttons with the arrow keys or a
// gamepad's d-pad, and pressing the button in focus (Enter, Start).
enum class FocusMove { None, Up, Down, Left, Right, Press };
const char* guiDrawKindName(GuiDrawKind k);

// One drawn control, in screen pixels after the GUI transform.
struct GuiDrawCommand {
    GuiDrawKind kind = GuiDrawKind::Label;
    Rect rect;
    std::string text;
    std::shared_ptr<Texture> picture;       // the texture drawn (a button's picture, a stretched texture)
    std::shared_ptr<Texture> background;    // the style's background in its current state
    std::string style;                      // "label", "button", "box" or a named style
    int fontSize = 0;                       // pixels, after the GUI transform
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wordWrap = false;
    Color color;                            // text colour
    Color tint{1, 1, 1, 1};                 // the GUI tint at the time of drawing
    bool enabled = true;
    bool hovered = false, pressed = false;
    bool focused = false;                   // the button in focus, ringed (keys and gamepads)
    int depth = 0;                          // lower depths are drawn over higher ones
    std::shared_ptr<Font> font;
};

class Gui {
public:
    Gui();
    // ---- per pass, called by the engine ----
    void beginPass(Vec2 screenSize, const InputPointerView& pointer);
    // This pass's commands, in drawing order.
    std::span<const GuiDrawCommand> drawList() const { return {drawList_.data(), used_}; }
    // Back-to-front: higher depths first, in drawing order within one depth.
    const std::vector<const GuiDrawCommand*>& sortedDrawList();

    // ---- state ----
    void setSkin(std::shared_ptr<GuiSkin> s);
    GuiSkin& skin();                         // the current skin (a plain default until one is set)
    std::shared_ptr<GuiSkin> skinPtr() const { return skin_; }
    Color color() const { return tint_; }
    void setColor(Color c) { tint_ = c; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }
    // Scales every rectangle (the virtual canvas of the power bar).
    void setScale(Vec3 s) { scale_ = s; }
    Vec3 scale() const { return scale_; }
    // Moves every scaled rectangle by this many screen pixels (a canvas placed
    // on the screen rather than stretched over it).
    void setOffset(Vec2 o) { offset_ = o; }
    Vec2 offset() const { return offset_; }
    void resetPassState();                   // scale and offset back to identity (done by the engine per behaviour)
    // This pass's focus key, given after beginPass. The first move down
    // shows the ring on the top button (up: the bottom one); later moves go to the nearest button that
    // way on the screen (the last pass's buttons), or round to the far side
    // in the screens' drawing order when none lies that way. A press clicks
    // the button in focus. A pointer press, or a screen with another number
    // of buttons, hides the ring again.
    void steerFocus(FocusMove move);
    bool focusShown() const { return focusShown_; }
    // The enabled buttons of the last pass, in drawing order: what the ring goes over.
    std::vector<Rect> focusableButtons() const;
    // Where a move from button `from` of `buttons` takes the ring.
    static int focusNeighbour(const std::vector<Rect>& buttons, int from, FocusMove move);

    // ---- controls ----
    void label(Rect r, std::string_view text);
    void label(Rect r, std::string_view text, const GuiStyle& style);
    bool button(Rect r, std::string_view text);
    bool button(Rect r, std::string_view text, const GuiStyle& style);
    bool button(Rect r, std::string_view text, std::string_view styleName);
    bool button(Rect r, const std::shared_ptr<Texture>& picture);
    void drawTexture(Rect r, const std::shared_ptr<Texture>& texture);
    void box(Rect r, std::string_view text);
    // A plain rectangle in `colour` (times the tint): panels of the retained user interface.
    void fill(Rect r, Color colour);
    // How big text comes out in a style of the current skin (its font and
    // size, one line per "\n"), in pixels before the scaling transform;
    // measured from the font file, so it needs no window.
    Vec2 textSize(const GuiStyle& style, std::string_view text);

private:
    Rect toScreen(Rect r) const;
    bool handleButton(const Rect& screenRect, GuiDrawCommand& cmd);
    bool takeFocus(GuiDrawCommand& cmd);
    void rememberButtons();
    GuiDrawCommand& push(GuiDrawKind kind, Rect screenRect, std::string_view text, const GuiStyle& style);

    std::shared_ptr<GuiSkin> skin_;
    std::shared_ptr<GuiSkin> defaultSkin_;
    Color tint_{1, 1, 1, 1};
    bool enabled_ = true;
    int depth_ = 0;
    Vec3 scale_{1, 1, 1};
    Vec2 offset_{0, 0};
    Vec2 screen_{0, 0};
    InputPointerView pointer_;               // this pass's, as the input left it
    // Commands are kept from pass to pass and written over, so a caption longer
    // than a short string's inline room does not allocate again every frame.
    std::vector<GuiDrawCommand> drawList_;
    std::size_t used_ = 0;
    std::vector<const GuiDrawCommand*> sorted_;
    // ---- focus ring ----
    std::vector<Rect> lastButtons_;          // the last pass's enabled buttons, in drawing order
    int focus_ = 0;                          // index into this pass's enabled buttons
    int buttonIndex_ = 0;                    // enabled buttons drawn so far this pass
    bool focusShown_ = false;
    bool pressFocus_ = false;                // this pass clicks the button in focus
};

Gui& gui();

}  // namespace engine
