// GUI text as it is laid out and drawn, measured without a window: the font
// file's own metrics (through stb_truetype), the same pen advances, line
// breaks and line height the window's renderer draws with, so a headless
// run can tell whether a caption fits its button.
//
// A font size is the height of a line (ascent to descent) in pixels, as GUI
// toolkits mean pixel sizes. Kerning is not applied, here or when drawing.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Font;
class Resources;
struct GuiDrawCommand;

inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 256 - kFirstGlyph;  // printable ASCII and Latin-1
inline constexpr const char* kDefaultFontName = "DejaVuSans";  // for text whose skin names no font

// The glyph slot of a code point; those outside Latin-1 are drawn as '?'.
inline int glyphIndex(std::uint32_t codepoint) {
    return codepoint >= kFirstGlyph && codepoint < 256 ? int(codepoint) - kFirstGlyph : '?' - kFirstGlyph;
}
// The next code point of UTF-8 text at `i` (advanced past it); bad bytes read as '?'.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& i);

// The pixel size a style's font size draws at: 0 means 16, and sizes stay within 4..400.
int textPixelSize(int fontSize);

// One font at one pixel size.
struct FontMetrics {
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;   // pixels; descent is negative
    std::array<float, kGlyphCount> advances{};    // pen advance per glyph slot, pixels
    float lineHeight() const { return ascent - descent + lineGap; }
    float advance(std::uint32_t codepoint) const { return advances[std::size_t(glyphIndex(codepoint))]; }
};

// One laid-out line: bytes [begin, end) of the text, `width` pixels wide.
struct TextLine {
    std::size_t begin = 0, end = 0;
    float width = 0;
};

// Splits text into lines at "\n" and, with word wrap, at the last blank that
// keeps a line inside `width` (a single long word stays whole).
// `advance(codepoint)` is the pen advance of one code point, in pixels.
template <class Advance>
void layoutLines(std::string_view text, bool wrap, float width, const Advance& advance, std::vector<TextLine>& lines);
// The same lines handed one by one to `onLine(TextLine)`, keeping nothing:
// measuring runs every GUI pass and must not allocate.
template <class Advance, class OnLine>
void forEachLine(std::string_view text, bool wrap, float width, const Advance& advance, const OnLine& onLine);

// The widest line and the height of all lines, each line a whole number of pixels high as drawn.
Vec2 measureText(const FontMetrics& metrics, std::string_view text, bool wrap, float width);

// A font's bold cut: the font itself when its name ends in "-Bold", else
// "<name>-Bold" from the resources when there is one, else the font itself.
std::shared_ptr<Font> boldCutOf(const std::shared_ptr<Font>& font, Resources& resources);
// The extent of text as it is drawn with a font (or the default one when
// null), in its bold cut when bold, at a style's font size, wrapped to
// `width` when asked; {0, 0} when there is no text or no readable font.
Vec2 measureText(std::string_view text, std::shared_ptr<Font> font, bool bold, int fontSize, bool wrap, float width,
                 Resources& resources);
// The extent of a draw command's text as it is drawn in its rectangle.
Vec2 measureText(const GuiDrawCommand& command, Resources& resources);

// ---- template -------------------------------------------------------------------

template <class Advance>
void layoutLines(std::string_view s, bool wrap, float width, const Advance& advance, std::vector<TextLine>& lines) {
    lines.clear();
    forEachLine(s, wrap, width, advance, [&lines](const TextLine& line) { lines.push_back(line); });
}

template <class Advance, class OnLine>
void forEachLine(std::string_view s, bool wrap, float width, const Advance& advance, const OnLine& onLine) {
    const auto measure = [&](std::size_t begin, std::size_t end) {
        float w = 0;
        for (std::size_t i = begin; i < end;) w += advance(nextCodepoint(s, i));
        return w;
    };
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t stop = s.find('\n', start);
        if (stop == std::string_view::npos) stop = s.size();
        std::size_t lineStart = start;
        if (wrap && width > 0) {
            float penX = 0, widthAtBreak = 0;
            std::size_t breakAt = std::string_view::npos;
            for (std::size_t i = lineStart; i < stop;) {
                const std::size_t here = i;
                const std::uint32_t cp = nextCodepoint(s, i);
                if (cp == ' ') {
                    breakAt = here;
                    widthAtBreak = penX;
                }
                penX += advance(cp);
                if (penX > width && cp != ' ' && breakAt != std::string_view::npos && breakAt > lineStart) {
                    onLine(TextLine{lineStart, breakAt, widthAtBreak});
                    lineStart = breakAt + 1;
                    i = lineStart;
                    penX = 0;
                    breakAt = std::string_view::npos;
                }
            }
        }
        onLine(TextLine{lineStart, stop, measure(lineStart, stop)});
        start = stop + 1;
    }
}

}  // namespace engine
