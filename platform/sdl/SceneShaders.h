// GLSL bodies of the 3D view: the lit surface shader (sun, point lights,
// sky/ground ambient, projected ball shadow, fog) and the sky gradient.
// Written in the subset that GLSL 3.30 core and GLSL ES 3.00 share.
#pragma once

namespace platform::gl {

inline constexpr int kMaxPointLights = 4;
inline constexpr int kMaxProjectors = 2;

inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uTextureScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Pictures are stored top row first; meshes count v from the bottom.
    vUv = vec2(aUv.x * uTextureScale.x, 1.0 - aUv.y * uTextureScale.y);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

uniform sampler2D uAlbedo;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;
uniform float uMetallic;
uniform int uUnlit;
uniform int uTransparent;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec2 uFogRange;

uniform int uProjectorCount;
uniform mat4 uProjectorMatrix0;
uniform mat4 uProjectorMatrix1;
uniform vec4 uProjectorParams0;
uniform vec4 uProjectorParams1;
uniform sampler2D uProjectorTexture0;
uniform sampler2D uProjectorTexture1;

// How much one projector darkens this point: its picture's alpha, on
// surfaces inside its box that face it.
float projectorShade(mat4 m, vec4 params, sampler2D picture, vec3 n) {
    vec4 p = m * vec4(vWorld, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x < 0.0 || c.y < 0.0 || c.z < 0.0 || c.x > 1.0 || c.y > 1.0 || c.z > 1.0) return 0.0;
    float facing = clamp(dot(n, -params.yzw) * 3.0, 0.0, 1.0);
    return texture(picture, c.xy).a * params.x * facing;
}

void main() {
    vec4 texel = texture(uAlbedo, vUv);
    vec3 base = texel.rgb / max(texel.a, 0.004) * uColor.rgb;
    float alpha = texel.a * uColor.a;
    vec3 colour;
    if (uUnlit != 0) {
        colour = base + uEmission;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCameraPosition - vWorld);
        // Sky from above, warm ground bounce from below.
        vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float shininess = mix(8.0, 200.0, uGloss);
        vec3 specularTint = mix(vec3(1.0), base, uMetallic);
        vec3 specular = vec3(0.0);

        float ndl = max(dot(n, uSunDirection), 0.0);
        vec3 h = normalize(uSunDirection + v);
        vec3 sun = uSunColor * ndl;
        specular += uSunColor * pow(max(dot(n, h), 0.0), shininess) * uGloss * ndl;
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float d = length(toLight);
            float reach = clamp(1.0 - (d * d) / (uPointPositionRange[i].w * uPointPositionRange[i].w), 0.0, 1.0);
            vec3 l = toLight / max(d, 0.0001);
            float pndl = max(dot(n, l), 0.0);
            light += uPointColor[i] * pndl * reach * reach;
            specular += uPointColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * uGloss * reach * pndl;
        }
        float shade = 0.0;
        if (uProjectorCount > 0) shade += projectorShade(uProjectorMatrix0, uProjectorParams0, uProjectorTexture0, n);
        if (uProjectorCount > 1) shade += projectorShade(uProjectorMatrix1, uProjectorParams1, uProjectorTexture1, n);
        shade = clamp(shade, 0.0, 1.0);
        light = (light + sun) * (1.0 - shade);
        // A soft rim of sky light keeps silhouettes readable.
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25;
        colour = base * light * (1.0 - 0.6 * uMetallic) + specular * specularTint * (1.0 - shade)
               + uSkyAmbient * rim + uEmission;
    }
    float dist = length(uCameraPosition - vWorld);
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((dist - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        colour = mix(colour, uFogColor, f * f);
    }
    // Lit highlights roll off instead of clipping, so bright grass keeps its
    // hue; unlit colours show as they are.
    if (uUnlit == 0) {
        vec3 over = max(colour - vec3(0.8), vec3(0.0));
        colour = min(colour, vec3(0.8)) + 0.2 * (vec3(1.0) - exp(-over * 5.0));
    }
    colour = min(colour, vec3(1.0));
    if (uTransparent != 0) fragColor = vec4(colour * alpha, alpha);
    else fragColor = vec4(colour, 1.0);
}
)";

// One triangle over the whole screen; the view ray of each pixel picks the
// sky colour, so the horizon sits where the world's horizon is.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 colour;
    if (dir.y >= 0.0) colour = mix(uHorizon, uZenith, pow(dir.y, 0.55));
    else colour = mix(uHorizon, uGround, clamp(-dir.y * 3.0, 0.0, 1.0));
    colour += uSunGlow * pow(max(dot(dir, uSunDirection), 0.0), 48.0);
    // A touch of noise hides the bands of a smooth gradient in 8-bit colour.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    colour += (noise - 0.5) / 255.0;
    fragColor = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
)";

}  // namespace platform::gl
