// GLSL bodies of the 3D view: the lit surface shader (sun, point lights,
// sky/ground ambient, projected ball shadow, fog) and the sky gradient.
// Written in the subset that GLSL 3.30 core and GLSL ES 3.00 share.
//
// The surface shader is built in variants: UNLIT, and for lit surfaces the
// number of POINT_LIGHTS and PROJECTORS that reach the object. Under a
// software rasteriser every pixel pays for every line of the shader, even
// behind a branch that no pixel takes, so a surface only runs the light it
// gets.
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
// Projector boxes are orthographic, so their coordinates are affine in the
// world and interpolate exactly.
#if PROJECTORS > 0
uniform mat4 uProjectorMatrix0;
out vec3 vProjector0;
#endif
#if PROJECTORS > 1
uniform mat4 uProjectorMatrix1;
out vec3 vProjector1;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Pictures are stored top row first; meshes count v from the bottom.
    vUv = vec2(aUv.x * uTextureScale.x, 1.0 - aUv.y * uTextureScale.y);
#if PROJECTORS > 0
    vProjector0 = (uProjectorMatrix0 * world).xyz * 0.5 + 0.5;
#endif
#if PROJECTORS > 1
    vProjector1 = (uProjectorMatrix1 * world).xyz * 0.5 + 0.5;
#endif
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
uniform int uTransparent;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

#if POINT_LIGHTS > 0
uniform vec4 uPointPositionRange[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
#if PROJECTORS > 0
in vec3 vProjector0;
uniform vec4 uProjectorParams0;
uniform sampler2D uProjectorTexture0;
#endif
#if PROJECTORS > 1
in vec3 vProjector1;
uniform vec4 uProjectorParams1;
uniform sampler2D uProjectorTexture1;
#endif

// How much one projector darkens this point: its picture's alpha, on
// surfaces inside its box that face it. No branch: the picture is read
// everywhere, so its filtering sees whole pixel quads.
float projectorShade(vec3 c, vec4 params, sampler2D picture, vec3 n) {
    float inside = step(0.0, min(min(c.x, c.y), c.z)) * step(max(max(c.x, c.y), c.z), 1.0);
    float facing = clamp(dot(n, -params.yzw) * 3.0, 0.0, 1.0);
    return texture(picture, c.xy).a * params.x * facing * inside;
}

void main() {
    vec4 texel = texture(uAlbedo, vUv);
    vec3 base = texel.rgb / max(texel.a, 0.004) * uColor.rgb;
    float alpha = texel.a * uColor.a;
#if UNLIT
    vec3 colour = base + uEmission;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorld);
    // Sky from above, warm ground bounce from below.
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float shininess = mix(8.0, 200.0, uGloss);
    vec3 specularTint = mix(vec3(1.0), base, uMetallic);

    float ndl = max(dot(n, uSunDirection), 0.0);
    vec3 h = normalize(uSunDirection + v);
    vec3 sun = uSunColor * ndl;
    vec3 specular = uSunColor * pow(max(dot(n, h), 0.0), shininess) * uGloss * ndl;
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        float reach = clamp(1.0 - (d * d) / (uPointPositionRange[i].w * uPointPositionRange[i].w), 0.0, 1.0);
        vec3 l = toLight / max(d, 0.0001);
        float pndl = max(dot(n, l), 0.0);
        light += uPointColor[i] * pndl * reach * reach;
        specular += uPointColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * uGloss * reach * pndl;
    }
#endif
    float shade = 0.0;
#if PROJECTORS > 0
    shade += projectorShade(vProjector0, uProjectorParams0, uProjectorTexture0, n);
#endif
#if PROJECTORS > 1
    shade += projectorShade(vProjector1, uProjectorParams1, uProjectorTexture1, n);
#endif
    shade = clamp(shade, 0.0, 1.0);
    light = (light + sun) * (1.0 - shade);
    // A soft rim of sky light keeps silhouettes readable.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * 0.25;
    vec3 colour = base * light * (1.0 - 0.6 * uMetallic) + specular * specularTint * (1.0 - shade)
                + uSkyAmbient * rim + uEmission;
#endif
    float dist = length(uCameraPosition - vWorld);
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((dist - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        colour = mix(colour, uFogColor, f * f);
    }
#if !UNLIT
    // Lit highlights roll off instead of clipping, so bright grass keeps its
    // hue; unlit colours show as they are.
    vec3 over = max(colour - vec3(0.8), vec3(0.0));
    colour = min(colour, vec3(0.8)) + 0.2 * (vec3(1.0) - exp(-over * 5.0));
#endif
    colour = min(colour, vec3(1.0));
    if (uTransparent != 0) fragColor = vec4(colour * alpha, alpha);
    else fragColor = vec4(colour, 1.0);
}
)";

// One triangle over the whole screen at the far plane, drawn after the
// opaque world so that only the pixels nothing covers pay for it. The view
// ray of each pixel picks the sky colour, so the horizon sits where the
// world's horizon is. The ray from the near to the far plane is affine in
// screen position, so the corners' rays interpolate exactly.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;
void main() {
    vec3 dir = normalize(vRay);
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
