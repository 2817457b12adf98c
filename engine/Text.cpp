/*
 * Decodes UTF-8 and measures GUI text from font files. A measuring call settles the font, its bold
 * cut and its pixel size, then gets metrics that are computed once per size and sums advances line
 * by line. The font file is read on first use and the outcome kept, failure included, so a bad
 * font is logged once.
 */
#include "engine/Text.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte's high bits give the number of bytes that follow; -1 marks a stray
    // continuation byte or an invalid lead.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A sequence cut off by the end of the text uses up one byte only, so the index moves on and
    // never passes the end.
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return '?';
    }
    // Keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F gives 3, and (3 << 6) |
    // 29 gives E9, "é".
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + std::size_t(k));
        if ((cc & 0xC0) != 0x80) {
            // Stops at the offending byte without using it up, so it is read next as a start of
            // its own.
            i += std::size_t(k);
            return '?';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

// Zero and negative sizes become 16 before clamping, so only a positive size below 4 is raised to
// 4.
int textPixelSize(int fontSize) { return std::clamp(fontSize > 0 ? fontSize : 16, 4, 400); }

Vec2 measureText(const FontMetrics& m, std::string_view text, bool wrap, float width) {
    float widest = 0;
    int lines = 0;
    forEachLine(text, wrap, width, [&](std::uint32_t cp) { return m.advance(cp); }, [&](const TextLine& l) {
        widest = std::max(widest, l.width);
        ++lines;
    });
    // The line height is rounded before multiplying: three lines of 18.6 pixels measure 57, not
    // 56.
    return {widest, std::round(m.lineHeight()) * float(lines)};
}

// ---- fonts ----------------------------------------------------------------------

struct Font::Loaded {
    std::vector<unsigned char> bytes;
    // Points into bytes, so bytes must stay unchanged while the font is readable.
    stbtt_fontinfo info{};
    bool readable = false;
    std::map<int, FontMetrics> sizes;
};

const std::vector<unsigned char>& Font::fileBytes() const {
    // Set even after a failed read, which then gives empty bytes without trying the file again.
    if (loaded_) return loaded_->bytes;
    loaded_ = std::make_shared<Loaded>();
    // Read whole, its size first: a byte at a time, a font of a few hundred
    // kilobytes took milliseconds of the first frame that draws text.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the size; a failed tellg gives -1,
    // taken as 0 below.
    const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
    loaded_->bytes.resize(size > 0 ? std::size_t(size) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(loaded_->bytes.data()), std::streamsize(loaded_->bytes.size()))) loaded_->bytes.clear();
    const unsigned char* data = loaded_->bytes.data();
    loaded_->readable = !loaded_->bytes.empty() && stbtt_InitFont(&loaded_->info, data, stbtt_GetFontOffsetForIndex(data, 0));
    if (!loaded_->readable) {
        log::warning("font \"" + name + "\" cannot be read; its text is not drawn");
        loaded_->bytes.clear();
    }
    return loaded_->bytes;
}

// The same scale and advances as a packed glyph atlas of this size.
const FontMetrics* Font::metrics(int pixelSize) const {
    fileBytes();
    if (!loaded_->readable) return nullptr;
    auto it = loaded_->sizes.find(pixelSize);
    if (it != loaded_->sizes.end()) return &it->second;
    // Map nodes do not move, so pointers handed out earlier stay valid as further sizes are added.
    FontMetrics& m = loaded_->sizes[pixelSize];
    const stbtt_fontinfo& info = loaded_->info;
    // Turns font units into pixels so that ascent to descent spans pixelSize; the line gap comes
    // on top.
    const float scale = stbtt_ScaleForPixelHeight(&info, float(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m.pixelSize = pixelSize;
    m.ascent = float(ascent) * scale;
    m.descent = float(descent) * scale;
    m.lineGap = float(gap) * scale;
    for (int slot = 0; slot < kGlyphCount; ++slot) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, kFirstGlyph + slot, &advance, &bearing);
        m.advances[std::size_t(slot)] = float(advance) * scale;
    }
    return &m;
}

std::shared_ptr<Font> boldCutOf(const std::shared_ptr<Font>& font, Resources& resources) {
    if (!font) return font;
    const std::string suffix = "-Bold";
    const std::string& n = font->name;
    if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) return font;
    std::shared_ptr<Font> bold = resources.load<Font>(n + suffix);
    return bold ? bold : font;
}

Vec2 measureText(std::string_view text, std::shared_ptr<Font> font, bool bold, int fontSize, bool wrap, float width,
                 Resources& resources) {
    // Without this, empty text would count as one line and have a height.
    if (text.empty()) return {0, 0};
    // The default font is chosen before the bold cut, so bold text without a font gets the
    // default's bold cut.
    if (!font) font = resources.load<Font>(kDefaultFontName);
    if (bold) font = boldCutOf(font, resources);
    const FontMetrics* m = font ? font->metrics(textPixelSize(fontSize)) : nullptr;
    return m ? measureText(*m, text, wrap, width) : Vec2{0, 0};
}

Vec2 measureText(const GuiDrawCommand& c, Resources& resources) {
    return measureText(c.text, c.font, c.bold, c.fontSize, c.wordWrap, c.rect.width, resources);
}

}  // namespace engine
