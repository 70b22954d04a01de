#pragma once

// GLSL bodies shared by desktop GL 3.3 and GLSL ES 3.00 (ShaderProgram adds the
// #version header). Colours from content are sRGB: lighting is done in linear
// light (gamma 2: the renderer squares uniform colours, the shader texels) and
// the result is encoded back with a square root.
namespace engine::shaders {

inline constexpr int kMaxPointLights = 4;  // per draw; the renderer picks the strongest for each object
inline constexpr int kMaxSpotLights = 4;   // per frame; the renderer picks the strongest near the eye

// Drawn instanced: each instance is one object, its world matrix and material
// given as attributes (render/InstanceBuffer.h).
inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // locations 3 to 6
layout(location = 7) in vec4 aColor;     // linear rgb, alpha
layout(location = 8) in vec3 aEmissive;  // linear
layout(location = 9) in vec2 aTiling;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmissive;
// The depth pass and the shading pass must reach the very same depths.
invariant gl_Position;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The cofactor matrix is the inverse transpose times the determinant; its
    // sign is taken back out so a mirrored object's normals still face out
    // (the length does not matter, the fragment shader normalises).
    mat3 m = mat3(aModel);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactors * aNormal * (dot(m[0], cofactors[0]) < 0.0 ? -1.0 : 1.0);
    vUv = aUv * aTiling;
    vColor = aColor;
    vEmissive = aEmissive;
    gl_Position = uViewProjection * world;
}
)";

// POINT_LIGHTS (0 to kMaxPointLights) is defined per program by the renderer:
// each object is drawn by the program made for its number of lamps, so the
// loop is unrolled and no pixel pays for lamps its object does not have.
// SPOT_LIGHTS (0 to kMaxSpotLights) likewise: the frame's spot lights choose
// the set of programs it is drawn with.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;     // linear rgb, alpha
flat in vec3 vEmissive;  // linear
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uAmbient;   // linear
uniform vec3 uFogColor;  // linear
uniform float uFogDensity;
#if POINT_LIGHTS > 0
uniform vec4 uPointPositionRange[POINT_LIGHTS];  // xyz position, w 1 / range squared
uniform vec3 uPointColor[POINT_LIGHTS];          // linear colour times intensity
#endif
#if SPOT_LIGHTS > 0
uniform vec4 uSpotPositionRange[SPOT_LIGHTS];   // xyz position, w 1 / range squared
uniform vec4 uSpotDirectionOuter[SPOT_LIGHTS];  // xyz direction, w cosine of the cone's half angle
uniform vec4 uSpotColorInner[SPOT_LIGHTS];      // rgb colour times intensity, w cosine where the edge softening starts
#endif

// Smooth fall to zero at the range, from squared distances (no square root).
float Falloff(float dist2, float invRange2) {
    float x2 = dist2 * invRange2;
    float window = clamp(1.0 - x2 * x2, 0.0, 1.0);
    return window * window / (1.0 + 0.15 * dist2);
}

vec3 PointLight(vec3 n, vec4 positionRange, vec3 color) {
    vec3 toLight = positionRange.xyz - vWorld;
    float dist2 = max(dot(toLight, toLight), 1e-8);
    float lambert = max(dot(n, toLight), 0.0) * inversesqrt(dist2);
    return color * (lambert * Falloff(dist2, positionRange.w));
}

vec3 SpotLight(vec3 n, vec4 positionRange, vec4 directionOuter, vec4 colorInner) {
    vec3 toLight = positionRange.xyz - vWorld;
    float dist2 = max(dot(toLight, toLight), 1e-8);
    vec3 l = toLight * inversesqrt(dist2);
    float cone = smoothstep(directionOuter.w, colorInner.w, dot(-l, directionOuter.xyz));
    return colorInner.rgb * (max(dot(n, l), 0.0) * cone * Falloff(dist2, positionRange.w));
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    vec3 albedo = vColor.rgb * texel.rgb * texel.rgb;  // squaring: close enough to sRGB decoding, far cheaper
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) light += PointLight(n, uPointPositionRange[i], uPointColor[i]);
#endif
#if SPOT_LIGHTS > 0
    for (int i = 0; i < SPOT_LIGHTS; ++i)
        light += SpotLight(n, uSpotPositionRange[i], uSpotDirectionOuter[i], uSpotColorInner[i]);
#endif
    vec3 color = albedo * light + vEmissive;
    vec3 fromEye = vWorld - uEye;
    color = mix(uFogColor, color, exp(-uFogDensity * uFogDensity * dot(fromEye, fromEye)));
    fragColor = vec4(sqrt(color), vColor.a * texel.a);
}
)";

// The depth pass: the opaque objects' depths alone, so the shading pass after
// it shades each pixel once, for the nearest surface.
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// The 3D view's picture over the whole window (render/SceneTarget.h): nothing
// but the picture, so the software driver can take its fast path.
inline constexpr const char* kStretchVertex = R"(
layout(location = 0) in vec2 aCorner;  // unit square
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
void main() { fragColor = texture(uScene, vUv); }
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;  // unit square
uniform vec4 uRect;                    // x, y, width, height in pixels from the top-left
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 pixel = uRect.xy + aCorner * uRect.zw;
    vUv = aCorner;
    gl_Position = vec4(pixel.x / uScreen.x * 2.0 - 1.0, 1.0 - pixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
void main() {
#ifdef PICTURED
    fragColor = uColor * texture(uTexture, vUv);
#else
    fragColor = uColor;  // plain rectangles (panels, fades) skip the texture fetch
#endif
}
)";

}  // namespace engine::shaders
