// Flat 2D drawing over the 3D view: the screen-space image elements of the
// on-screen controls, then the GUI pass's draw list (labels, buttons,
// pictures, boxes) with the tint, the inactive look of disabled controls,
// alignment, word wrap and line breaks. Building the quads touches no
// framebuffer, so it can run while the 3D view is still being drawn; end()
// sends them to the driver in one upload, drawn in runs that share a texture.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/ImageElement.h"
#include "engine/Text.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlTextures.h"
#include "platform/gl/VertexBuffers.h"

namespace platform::gl {

// How a disabled control looks: faded towards grey and half see-through.
inline constexpr float kInactiveGrey = 0.7f;
inline constexpr float kInactiveAlpha = 0.5f;

class GuiRenderer {
public:
    bool create(TextureCache& textures, std::string& error);
    void destroy();
    void begin(int width, int height);   // starts the frame's quads
    void drawImageElements();
    void drawGuiList(engine::Gui& gui);
    void end();                           // draws them into the bound framebuffer
    FontLibrary& fonts() { return fonts_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;                  // premultiplied
        float grey;
    };
    struct Batch {
        GLuint texture = 0;
        int firstQuad = 0, quads = 0;
    };
    struct Paint {
        engine::Color colour{1, 1, 1, 1};  // straight alpha
        float grey = 0;
    };
    void quad(GLuint texture, engine::Rect r, float u0, float v0, float u1, float v1, const Paint& p);
    void picture(const std::shared_ptr<engine::Texture>& t, engine::Rect r, const Paint& p);
    void fittedPicture(const std::shared_ptr<engine::Texture>& t, engine::Rect r, const Paint& p);
    void focusRing(engine::Rect r);
    void frame(engine::Rect r, float thickness, const Paint& p);
    void text(const engine::GuiDrawCommand& c, const Paint& p);
    void command(const engine::GuiDrawCommand& c);
    void drawQuads();
    const FontFace* faceFor(const engine::GuiDrawCommand& c);

    TextureCache* textures_ = nullptr;
    FontLibrary fonts_;
    std::shared_ptr<engine::Font> defaultFont_;
    bool defaultFontLooked_ = false;
    GLuint program_ = 0;
    VertexBuffers quads_;
    GLint screenLoc_ = -1, textureLoc_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<engine::TextLine> lines_;
    std::vector<engine::ImageElement*> images_;
    int width_ = 0, height_ = 0;
};

}  // namespace platform::gl
