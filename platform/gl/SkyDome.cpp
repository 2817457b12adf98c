#include "platform/gl/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/GlProgram.h"

namespace platform::gl {

using engine::Vec3;

namespace {

// Heights (the y of a unit view direction) of the cap's rings. The colours
// are worked out per pixel, so a few large facets are enough: the rings only
// bound the cap, and each triangle costs the driver's set-up of every screen
// tile it touches. The lowest is where the colour below the horizon has
// become the ground colour. It lies just below the horizon: the course's
// ground covers the view further down, and every pixel of the cap that the
// world paints over is drawn for nothing.
constexpr float kRingHeights[] = {-0.02f, 0.0f, 0.2f, 0.5f, 0.85f};
constexpr int kRings = int(std::size(kRingHeights));
constexpr int kSegments = 16;

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
out vec3 vRay;
void main() {
    vRay = aDirection;
    // A direction, not a point: the camera's position does not move the sky,
    // and z = w keeps every vertex inside the view however far it is.
    gl_Position = (uViewProjection * vec4(aDirection, 0.0)).xyww;
}
)";

// The gradient and the sun's glow, per pixel. The interpolated direction lies
// on the cap's flat facets along the pixel's own view ray, so normalising it
// is exact, however coarse the facets.
constexpr const char* kFragment = R"(
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec3 dir = normalize(vRay);
    // Deep blue overhead, pale at the horizon, then quickly the ground colour below it.
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(max(dir.y, 0.0), 0.55))
                            : mix(uHorizon, uGround, clamp(-dir.y * (1.0 / 0.02), 0.0, 1.0));
    // The glow's falloff, cos^48, by squaring: exact, and cheaper than pow(),
    // which a software rasteriser works out as a logarithm and an exponential.
    float c = max(dot(dir, uSunDirection), 0.0);
    float c2 = c * c, c4 = c2 * c2, c8 = c4 * c4, c16 = c8 * c8;
    vec3 colour = sky + uSunGlow * (c16 * c16 * c16);
    // A touch of ordered noise hides the bands of a smooth gradient in 8-bit colour.
    float noise = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403)));
    fragColor = vec4(clamp(colour + (noise - 0.5) / 255.0, 0.0, 1.0), 1.0);
}
)";

void capMesh(std::vector<float>& vertices, std::vector<std::uint16_t>& indices) {
    for (float y : kRingHeights) {
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2.0f * 3.14159265f * float(s) / float(kSegments);
            vertices.insert(vertices.end(), {r * std::cos(a), y, r * std::sin(a)});
        }
    }
    vertices.insert(vertices.end(), {0.0f, 1.0f, 0.0f});   // the zenith
    auto at = [](int ring, int segment) { return std::uint16_t(ring * kSegments + segment % kSegments); };
    for (int ring = 0; ring + 1 < kRings; ++ring)
        for (int s = 0; s < kSegments; ++s)
            indices.insert(indices.end(), {at(ring, s), at(ring + 1, s), at(ring + 1, s + 1), at(ring, s), at(ring + 1, s + 1), at(ring, s + 1)});
    const auto zenith = std::uint16_t(kRings * kSegments);
    for (int s = 0; s < kSegments; ++s) indices.insert(indices.end(), {at(kRings - 1, s), zenith, at(kRings - 1, s + 1)});
}

}  // namespace

bool SkyDome::create(std::string& error) {
    program_ = buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    zenith_ = glGetUniformLocation(program_, "uZenith");
    horizon_ = glGetUniformLocation(program_, "uHorizon");
    ground_ = glGetUniformLocation(program_, "uGround");
    sunDirection_ = glGetUniformLocation(program_, "uSunDirection");
    sunGlow_ = glGetUniformLocation(program_, "uSunGlow");

    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    capMesh(vertices, indices);
    indexCount_ = GLsizei(indices.size());
    cap_.create(3 * sizeof(float), {{3, 0}}, true);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void SkyDome::destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    cap_.destroy();
}

void SkyDome::draw(const SkyColours& colours, const engine::Mat4& viewProjection, Vec3 sunDirection) {
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(zenith_, 1, glm::value_ptr(colours.zenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(colours.horizon));
    glUniform3fv(ground_, 1, glm::value_ptr(colours.ground));
    glUniform3fv(sunDirection_, 1, glm::value_ptr(sunDirection));
    glUniform3fv(sunGlow_, 1, glm::value_ptr(colours.sunGlow));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Seen from inside, whichever way the view mirrors.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(cap_.array);
    // One sample a pixel: the cap has no edge to smooth (the world is drawn
    // over it, and its rim meets the clear colour in that same colour), and a
    // software rasteriser then skips working out the coverage of every sample
    // of the sky's pixels. OpenGL ES has no such switch.
    const bool canSwitchMultisample = epoxy_is_desktop_gl();
    if (canSwitchMultisample) glDisable(GL_MULTISAMPLE);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    if (canSwitchMultisample) glEnable(GL_MULTISAMPLE);
    glBindVertexArray(0);
}

}  // namespace platform::gl
