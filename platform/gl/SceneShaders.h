// GLSL bodies of the 3D view's surfaces: sun, point lights, sky/ground
// ambient, the projected ball shadow and fog. Written in the subset that
// GLSL 3.30 core and GLSL ES 3.00 share.
//
// The shader is built in variants: UNLIT, and for lit surfaces the number of
// POINT_LIGHTS and PROJECTORS that reach the object, whether it is GLOSSY and
// whether any of it lies far enough for FOG.
// Under a software rasteriser every pixel pays for every line of the shader,
// even behind a branch that no pixel takes, so a surface only runs the light
// it gets. For the same reason the light that changes slowly over a surface
// (sky and ground ambient, the sun's diffuse light, the rim) is worked out at
// the vertices: our meshes are flat faces and finely cut round ones, where
// that is as good as per pixel. Point lights, highlights, the shadow and fog
// change within a face and stay per pixel.
#pragma once

namespace platform::gl {

inline constexpr int kMaxPointLights = 4;
inline constexpr int kMaxProjectors = 2;
// Materials at least this glossy get highlights; below it they are too faint
// to see and the surface runs without them.
inline constexpr float kGlossyFrom = 0.35f;

inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uTextureScale;
uniform vec3 uCameraPosition;
out vec2 vUv;
#if FOG
uniform vec3 uCameraForward;
out float vDepth;
#endif
#if !UNLIT
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uMetallic;
// Cut floors bring their rim with them, as their whole triangles have it.
layout(location = 3) in float aRim;
uniform float uGivenRim;
out vec3 vLight;
out float vRim;   // of the sky's light: a scalar, so one value to interpolate, not three
#endif
#if !UNLIT && (POINT_LIGHTS > 0 || GLOSSY)
out vec3 vWorld;
out vec3 vNormal;
#endif
// Projector boxes are orthographic, so their coordinates are affine in the
// world and interpolate exactly; w carries how much the surface faces it.
#if PROJECTORS > 0
uniform mat4 uProjectorMatrix0;
uniform vec4 uProjectorParams0;
out vec4 vProjector0;
#endif
#if PROJECTORS > 1
uniform mat4 uProjectorMatrix1;
uniform vec4 uProjectorParams1;
out vec4 vProjector1;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // Pictures are stored top row first; meshes count v from the bottom.
    vUv = vec2(aUv.x * uTextureScale.x, 1.0 - aUv.y * uTextureScale.y);
#if FOG
    // Depth along the view is affine in the world, so it interpolates exactly.
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
#endif
#if !UNLIT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(uCameraPosition - world.xyz);
    // Sky from above, warm ground bounce from below, and the sun.
    vLight = (mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDirection), 0.0))
           * (1.0 - 0.6 * uMetallic);
    // A soft rim of sky light keeps silhouettes readable.
    float edge = 1.0 - max(dot(n, v), 0.0);
    vRim = mix(edge * edge * edge * 0.25, aRim, uGivenRim);
#endif
#if !UNLIT && (POINT_LIGHTS > 0 || GLOSSY)
    vWorld = world.xyz;
    vNormal = n;
#endif
#if PROJECTORS > 0
    vProjector0 = vec4((uProjectorMatrix0 * world).xyz * 0.5 + 0.5, clamp(dot(n, -uProjectorParams0.yzw) * 3.0, 0.0, 1.0) * uProjectorParams0.x);
#endif
#if PROJECTORS > 1
    vProjector1 = vec4((uProjectorMatrix1 * world).xyz * 0.5 + 0.5, clamp(dot(n, -uProjectorParams1.yzw) * 3.0, 0.0, 1.0) * uProjectorParams1.x);
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(
in vec2 vUv;
#if FOG
in float vDepth;
#endif
out vec4 fragColor;

uniform sampler2D uAlbedo;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uTransparent;
uniform vec3 uFogColor;
uniform vec2 uFogRange;   // start, 1 / (end - start)

#if !UNLIT
in vec3 vLight;
in float vRim;
uniform vec3 uSkyAmbient;
#endif
#if !UNLIT && (POINT_LIGHTS > 0 || GLOSSY)
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uCameraPosition;
#endif
#if !UNLIT && GLOSSY
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uGloss;
uniform float uMetallic;
#endif
#if POINT_LIGHTS > 0
uniform vec4 uPointPositionRange[POINT_LIGHTS];   // xyz, 1 / range^2
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
#if PROJECTORS > 0
in vec4 vProjector0;
uniform sampler2D uProjectorTexture0;
#endif
#if PROJECTORS > 1
in vec4 vProjector1;
uniform sampler2D uProjectorTexture1;
#endif

// How much one projector darkens this point: its picture's alpha on surfaces
// inside its box, as much as they face it. No branch: the picture is read
// everywhere, so its filtering sees whole pixel quads.
float projectorShade(vec4 c, sampler2D picture) {
    float inside = step(0.0, min(min(c.x, c.y), c.z)) * step(max(max(c.x, c.y), c.z), 1.0);
    return texture(picture, c.xy).a * c.w * inside;
}

void main() {
    vec4 texel = texture(uAlbedo, vUv);
    // One reciprocal, not a division per channel: under a software
    // rasteriser a division costs several multiplications.
    vec3 base = texel.rgb * uColor.rgb * (1.0 / max(texel.a, 0.004));
    float alpha = texel.a * uColor.a;
#if UNLIT
    vec3 colour = base + uEmission;
#else
    vec3 light = vLight;
    vec3 specular = vec3(0.0);
#if POINT_LIGHTS > 0 || GLOSSY
    vec3 n = normalize(vNormal);
#endif
#if GLOSSY
    vec3 v = normalize(uCameraPosition - vWorld);
    float shininess = mix(8.0, 200.0, uGloss);
    specular = uSunColor * (pow(max(dot(n, normalize(uSunDirection + v)), 0.0), shininess) * uGloss * max(dot(n, uSunDirection), 0.0));
#endif
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float d2 = dot(toLight, toLight);
        float reach = clamp(1.0 - d2 * uPointPositionRange[i].w, 0.0, 1.0);
        vec3 l = toLight * inversesqrt(max(d2, 1e-8));
        float pndl = max(dot(n, l), 0.0) * reach;
        light += uPointColor[i] * (pndl * reach);
#if GLOSSY
        specular += uPointColor[i] * (pow(max(dot(n, normalize(l + v)), 0.0), shininess) * uGloss * pndl);
#endif
    }
#endif
    float shade = 0.0;
#if PROJECTORS > 0
    shade += projectorShade(vProjector0, uProjectorTexture0);
#endif
#if PROJECTORS > 1
    shade += projectorShade(vProjector1, uProjectorTexture1);
#endif
    float lit = 1.0 - clamp(shade, 0.0, 1.0);
    vec3 colour = base * light * lit + uSkyAmbient * vRim + uEmission;
#if GLOSSY
    colour += specular * mix(vec3(1.0), base, uMetallic) * lit;
#endif
#endif
#if FOG
    float f = clamp((vDepth - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    colour = mix(colour, uFogColor, f * f);
#endif
#if !UNLIT
    // Lit highlights roll off instead of clipping, so bright grass keeps its
    // hue; unlit colours show as they are.
    vec3 over = max(colour - vec3(0.8), vec3(0.0));
    colour = min(colour, vec3(0.8)) + 0.2 * over / (over + vec3(0.2));
#endif
    colour = min(colour, vec3(1.0));
    if (uTransparent != 0) fragColor = vec4(colour * alpha, alpha);
    else fragColor = vec4(colour, 1.0);
}
)";

}  // namespace platform::gl
