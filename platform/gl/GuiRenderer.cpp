/*
 * Turns the GUI's draw commands into textured quads and draws them over the window in few draw
 * calls. Between begin and end, pictures, text, boxes and focus rings are all broken down into
 * calls of quad, which collects vertices and joins neighbours of one texture into a batch. end
 * then uploads and draws them in the order they were added, so later quads cover earlier ones.
 * Positions are pixels from the top left, and colours are premultiplied from quad onwards, to
 * match the textures and the blend mode.
 */
#include "platform/gl/GuiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Object.h"
#include "platform/gl/GlProgram.h"

namespace platform::gl {

namespace {
// Four vertices a quad make 32768, so the highest index, 32767, fits the 16-bit index type.
constexpr int kMaxQuads = 8192;

// Pixels become clip space with y turned over: on a screen 800 wide, x = 200 gives -0.5, while y =
// 0 lands at the top, at 1.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aGrey;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out float vGrey;
void main() {
    vUv = aUv;
    vColour = aColour;
    vGrey = aGrey;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Texture and vertex colour are both premultiplied, so their product is too; greying leaves alpha
// alone and keeps it so.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vGrey;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    vec4 c = texture(uTexture, vUv) * vColour;
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(c.rgb, vec3(luminance), vGrey), c.a);
}
)";

engine::Color times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The anchor is read as a three by three grid, counted row by row: value 5 is column 2 of row 1,
// so right and middle.
bool horizontalIs(engine::TextAnchor a, int column) { return int(a) % 3 == column; }
int rowOf(engine::TextAnchor a) { return int(a) / 3; }
}  // namespace

bool GuiRenderer::create(TextureCache& textures, std::string& error) {
    // Borrowed, not owned: the cache must stay alive for as long as this renderer draws, and
    // destroy leaves it alone.
    textures_ = &textures;
    program_ = buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    screenLoc_ = glGetUniformLocation(program_, "uScreen");
    textureLoc_ = glGetUniformLocation(program_, "uTexture");

    quads_.create(sizeof(Vertex), {{2, offsetof(Vertex, x)}, {2, offsetof(Vertex, u)}, {4, offsetof(Vertex, r)}, {1, offsetof(Vertex, grey)}}, true);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Vertex) * 4 * kMaxQuads), nullptr, GL_STREAM_DRAW);
    std::vector<std::uint16_t> indices;
    indices.reserve(6 * kMaxQuads);
    for (int q = 0; q < kMaxQuads; ++q) {
        // Corners run top left, top right, bottom right, bottom left, in the order quad pushes
        // them; quad 1 gets the triangles 4 5 6 and 4 6 7.
        const auto b = std::uint16_t(4 * q);
        indices.insert(indices.end(), {b, std::uint16_t(b + 1), std::uint16_t(b + 2), b, std::uint16_t(b + 2), std::uint16_t(b + 3)});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    vertices_.reserve(4 * kMaxQuads);
    batches_.reserve(256);
    lines_.reserve(64);
    images_.reserve(64);
    return true;
}

void GuiRenderer::destroy() {
    fonts_.destroy();
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    quads_.destroy();
}

void GuiRenderer::begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    batches_.clear();
}

// Depth test and culling stay off afterwards, so whatever draws next must turn on what it needs.
void GuiRenderer::end() {
    if (!vertices_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha is already multiplied into the colours; GL_SRC_ALPHA as the first factor would
        // apply it twice and darken soft edges.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glUniform2f(screenLoc_, float(std::max(width_, 1)), float(std::max(height_, 1)));
        glUniform1i(textureLoc_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, textures_->clampSampler());
        glBindVertexArray(quads_.array);
        drawQuads();
        glBindSampler(0, 0);
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_BLEND);
    }
    vertices_.clear();
    batches_.clear();
}

// One upload for all the frame's quads (in chunks the index buffer covers),
// then a draw per run of one texture: under a software rasteriser each upload
// and each draw costs the driver's set-up on the one thread that feeds it.
void GuiRenderer::drawQuads() {
    glBindBuffer(GL_ARRAY_BUFFER, quads_.vertices);
    const int total = int(vertices_.size() / 4);
    for (int first = 0; first < total; first += kMaxQuads) {
        const int count = std::min(kMaxQuads, total - first);
        // Fresh storage each time: the driver need not wait for earlier draws
        // from this buffer before taking the new vertices.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(count) * 4 * sizeof(Vertex)), vertices_.data() + std::size_t(first) * 4, GL_STREAM_DRAW);
        for (const Batch& b : batches_) {
            // Batches count quads over the whole frame, so each is cut to this chunk. A batch of
            // quads 8000 to 8399 draws 192 in the first chunk and 208 in the second, which starts
            // at 8192.
            const int from = std::max(b.firstQuad, first), to = std::min(b.firstQuad + b.quads, first + count);
            if (from >= to) continue;
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawElements(GL_TRIANGLES, GLsizei((to - from) * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(std::uintptr_t(from - first) * 6 * sizeof(std::uint16_t)));
        }
    }
}

void GuiRenderer::quad(GLuint texture, engine::Rect r, float u0, float v0, float u1, float v1, const Paint& p) {
    if (p.colour.a <= 0 || r.width == 0 || r.height == 0) return;
    const int quads = int(vertices_.size() / 4);
    // Only the last batch can grow: textures A, B, A make three batches, as joining the two A runs
    // would change what covers what.
    if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, quads, 0});
    ++batches_.back().quads;
    const float a = p.colour.a;
    const float cr = p.colour.r * a, cg = p.colour.g * a, cb = p.colour.b * a;
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    vertices_.push_back({x0, y0, u0, v0, cr, cg, cb, a, p.grey});
    vertices_.push_back({x1, y0, u1, v0, cr, cg, cb, a, p.grey});
    vertices_.push_back({x1, y1, u1, v1, cr, cg, cb, a, p.grey});
    vertices_.push_back({x0, y1, u0, v1, cr, cg, cb, a, p.grey});
}

void GuiRenderer::picture(const std::shared_ptr<engine::Texture>& t, engine::Rect r, const Paint& p) {
    // The test matters, because the cache answers a null picture with the white texture, which
    // would paint a white rectangle.
    if (t) quad(textures_->get(t), r, 0, 0, 1, 1, p);
}

// A button's picture keeps its proportions, centred in the button.
void GuiRenderer::fittedPicture(const std::shared_ptr<engine::Texture>& t, engine::Rect r, const Paint& p) {
    // Without a known size there are no proportions to keep, so the picture fills r.
    if (!t || t->width <= 0 || t->height <= 0) return picture(t, r, p);
    // The smaller scale lets both sides fit: a 100 by 50 picture in a 200 by 200 button grows to
    // 200 by 100 and starts 50 pixels down.
    const float s = std::min(r.width / float(t->width), r.height / float(t->height));
    const float w = float(t->width) * s, h = float(t->height) * s;
    picture(t, {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h}, p);
}

void GuiRenderer::drawImageElements() {
    engine::imageElementsToDraw(images_);
    for (engine::ImageElement* image : images_) picture(image->texture, image->guiRect(), {image->color, 0});
}

const FontFace* GuiRenderer::faceFor(const engine::GuiDrawCommand& c) {
    std::shared_ptr<engine::Font> font = c.font;
    if (!font) {
        // The flag is set even when the load yields nothing, so a missing default font is not
        // looked for again with every text.
        if (!defaultFontLooked_) {
            defaultFont_ = engine::resources().load<engine::Font>(engine::kDefaultFontName);
            defaultFontLooked_ = true;
        }
        font = defaultFont_;
    }
    if (!font) return nullptr;
    return fonts_.face(c.bold ? fonts_.boldOf(font) : font, engine::textPixelSize(c.fontSize));
}

void GuiRenderer::text(const engine::GuiDrawCommand& c, const Paint& p) {
    if (c.text.empty()) return;
    const FontFace* face = faceFor(c);
    if (!face) return;
    engine::layoutLines(c.text, c.wordWrap, c.rect.width, [face](std::uint32_t cp) { return face->advance(cp); }, lines_);
    // A whole line height keeps the spacing even; 18.4 would put the rounded baselines 18 or 19
    // pixels apart.
    const float lineHeight = std::round(face->lineHeight());
    const float total = lineHeight * float(lines_.size());
    const int row = rowOf(c.alignment);
    // Three lines of 20 in a box 100 high start 0, 20 or 40 pixels down. Text taller than the box
    // sticks out at the top when anchored to the middle or bottom.
    const float top = row == 0 ? c.rect.y : row == 1 ? c.rect.y + (c.rect.height - total) * 0.5f : c.rect.y + c.rect.height - total;
    const GLuint atlas = face->texture;
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const engine::TextLine& line = lines_[n];
        float x = c.rect.x;
        if (horizontalIs(c.alignment, 1)) x += (c.rect.width - line.width) * 0.5f;
        else if (horizontalIs(c.alignment, 2)) x += c.rect.width - line.width;
        // Whole pixels keep the baked glyphs sharp.
        x = std::round(x);
        // y is the baseline that glyphs are placed against, hence the ascent on top of the line's
        // upper edge.
        float y = std::round(top + lineHeight * float(n) + face->ascent);
        for (std::size_t i = line.begin; i < line.end;) {
            const int index = engine::glyphIndex(engine::nextCodepoint(c.text, i));
            stbtt_aligned_quad q;
            // Moves x on by the glyph's advance, also for a space, whose empty box then needs no
            // quad.
            stbtt_GetPackedQuad(face->glyphs, face->atlasWidth, face->atlasHeight, index, &x, &y, &q, 1);
            if (q.x1 > q.x0) quad(atlas, {q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, q.s0, q.t0, q.s1, q.t1, p);
        }
    }
}

void GuiRenderer::command(const engine::GuiDrawCommand& c) {
    Paint look{c.tint, 0};
    // The inactive look is for controls; a stretched picture (the loading
    // screen, drawn while the GUI is switched off) keeps its own colours.
    if (!c.enabled && c.kind != engine::GuiDrawKind::Texture && c.kind != engine::GuiDrawKind::Fill) {
        look.colour.a *= kInactiveAlpha;
        look.grey = kInactiveGrey;
    }
    // The tint and the inactive look act on the text too, on top of its own colour.
    const Paint textPaint{times(c.color, look.colour), look.grey};
    switch (c.kind) {
        case engine::GuiDrawKind::Texture: picture(c.picture, c.rect, look); break;
        case engine::GuiDrawKind::Fill: quad(textures_->white(), c.rect, 0, 0, 1, 1, look); break;
        case engine::GuiDrawKind::Label:
            picture(c.background, c.rect, look);
            text(c, textPaint);
            break;
        case engine::GuiDrawKind::Button: {
            picture(c.background, c.rect, look);
            Paint pictureLook = look;
            // Picture buttons answer the finger by darkening a little.
            const float shade = c.pressed ? 0.8f : c.hovered ? 0.92f : 1.0f;
            // Only the colour channels darken, as alpha is multiplied by 1; the background and the
            // text keep the unshaded look.
            pictureLook.colour = times(look.colour, {shade, shade, shade, 1});
            fittedPicture(c.picture, c.rect, pictureLook);
            text(c, textPaint);
            if (c.focused) focusRing(c.rect);
            break;
        }
        case engine::GuiDrawKind::Box:
            if (c.background) picture(c.background, c.rect, look);
            else quad(textures_->white(), c.rect, 0, 0, 1, 1, {times(look.colour, {0.05f, 0.08f, 0.15f, 0.45f}), look.grey});
            text(c, textPaint);
            break;
    }
}

// A white ring with a dark edge just outside the button, whatever the
// button's tint: an invisible button over a picture (the sound toggle) shows
// its ring too, and it stands out on the yellow buttons and the grass alike.
void GuiRenderer::focusRing(engine::Rect r) {
    // A 200 by 100 button gives 5 pixels; the least of 3 holds when the shorter side is under 60.
    const float t = std::max(3.0f, std::min(r.width, r.height) * 0.05f);
    // With t at 5, the dark band lies 15 to 10 pixels outside the button and the white one 10 to
    // 2.5, which leaves a small gap.
    frame({r.x - 3 * t, r.y - 3 * t, r.width + 6 * t, r.height + 6 * t}, t, {{0.12f, 0.16f, 0.27f, 1}, 0});
    frame({r.x - 2 * t, r.y - 2 * t, r.width + 4 * t, r.height + 4 * t}, 1.5f * t, {{1, 1, 1, 1}, 0});
}

// Four quads along the inside of r, `t` pixels wide.
void GuiRenderer::frame(engine::Rect r, float t, const Paint& p) {
    const GLuint white = textures_->white();
    quad(white, {r.x, r.y, r.width, t}, 0, 0, 1, 1, p);
    quad(white, {r.x, r.y + r.height - t, r.width, t}, 0, 0, 1, 1, p);
    // The side strips stop short of the top and bottom ones, as corners painted twice would show
    // in a see-through colour.
    quad(white, {r.x, r.y + t, t, r.height - 2 * t}, 0, 0, 1, 1, p);
    quad(white, {r.x + r.width - t, r.y + t, t, r.height - 2 * t}, 0, 0, 1, 1, p);
}

void GuiRenderer::drawGuiList(engine::Gui& gui) {
    // The list's order is the painting order, so the last command ends up on top.
    for (const engine::GuiDrawCommand* c : gui.sortedDrawList()) command(*c);
}

}  // namespace platform::gl
