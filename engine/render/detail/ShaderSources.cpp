/*
 * Holds the GLSL text of the renderer's programs as string constants. Vertex and fragment stages
 * meet through matching in and out names, and uniform names and attribute locations have to agree
 * with the C++ code that sets them. SKINNED, SHADOWS, SOFT_SHADOWS, UNLIT and TEXTURED switch
 * parts on at compile time. The grading and image-effect strings are pieces that Programs joins in
 * a fixed order, because GLSL needs a function declared before its use.
 */
#include "engine/render/detail/ShaderSources.h"

namespace lurch::engine::render::detail::shaders {

// Each vertex follows a single bone: aBone arrives as a float, and adding 0.5 before int() stops a
// value such as 2.9999 from becoming 2. The 32 must match the Mesh::MAX_BONES count that Surfaces
// sends.
const char* const SURFACE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aBone;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;  // strength, kernel step in uv, normal offset in metres, reach in metres
out vec3 vShadowPos;
#endif
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
#ifdef SKINNED
    mat4 model = uBones[int(aBone + 0.5)];
    vec3 normal = mat3(model) * aNormal;
#else
    mat4 model = uModel;
    vec3 normal = uNormalMatrix * aNormal;
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normal;
    vUv = aUv;
    vColor = aColor;
#ifdef SHADOWS
    // Looked up a little off the surface, so a face does not shadow itself (acne).
    vShadowPos = (uShadowMatrix * vec4(world.xyz + normalize(normal) * uShadowParams.z, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// A flat-shaded normal comes from screen derivatives of the position and is turned towards the
// camera; otherwise back faces flip theirs, so double-sided surfaces are lit on both sides. Two
// lit shadow samples of four give 0.5, and strength 0.6 makes that 1 - 0.6 * 0.5 = 0.7 of the sun.
// With a reach of 50 the shadow fade starts at 40 and is half done at 45. Emission has no effect
// in the UNLIT variant.
const char* const SURFACE_FRAGMENT = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _FlatShading;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;        // towards the sun
uniform vec3 uSunColor;      // colour times intensity; black without a sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec3 uFogParams;     // start, 1 / (end - start), 1 with fog
#ifdef SHADOWS
in vec3 vShadowPos;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;  // strength, kernel step in uv, normal offset in metres, reach in metres
uniform float uReceiveShadows;
#ifdef SOFT_SHADOWS
const vec2 KERNEL[4] = vec2[4](vec2(-0.75, -0.25), vec2(0.25, -0.75), vec2(0.75, 0.25), vec2(-0.25, 0.75));
#endif

// 1 lit .. 0 shadowed. Soft: four bilinear depth comparisons (each a 2x2 blend) in a rotated
// square, an edge a few texels wide for the price of four lookups; else one such comparison.
float SunVisibility(float distance) {
    vec3 c = vShadowPos;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) lit += texture(uShadowMap, vec3(c.xy + KERNEL[i] * uShadowParams.y, c.z));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, c);
#endif
    // Fade out towards the reach, so the shadow's end is not a line across the street.
    float fade = clamp((distance - uShadowParams.w * 0.8) / (uShadowParams.w * 0.2), 0.0, 1.0);
    return mix(lit, 1.0, fade);
}
#endif

void main() {
#ifdef TEXTURED
    vec4 albedo = _Color * vColor * texture(_MainTex, vUv);
#else
    vec4 albedo = _Color * vColor;
#endif
    vec3 toCamera = uCameraPos - vWorldPos;
    float distance = length(toCamera);
    vec3 n = normalize(vNormal);
    if (_FlatShading > 0.5) {
        vec3 face = normalize(cross(dFdx(vWorldPos), dFdy(vWorldPos)));
        n = dot(face, toCamera) < 0.0 ? -face : face;
    } else if (!gl_FrontFacing) {
        n = -n;
    }
#ifdef UNLIT
    vec3 color = albedo.rgb;
#else
    float sun = max(dot(n, uSunDir), 0.0);
#ifdef SHADOWS
    if (sun > 0.0 && uReceiveShadows > 0.5) sun *= mix(1.0, SunVisibility(distance), uShadowParams.x);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uSunColor * sun) + _EmissionColor.rgb;
#endif
    float fog = uFogParams.z * clamp((distance - uFogParams.x) * uFogParams.y, 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    fragColor = vec4(color, albedo.a);
}
)";

// Positions must be transformed as in SURFACE_VERTEX, bones included, or a shadow would part from
// its caster.
const char* const SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in float aBone;
uniform mat4 uModel;
uniform mat4 uViewProj;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
void main() {
#ifdef SKINNED
    mat4 model = uBones[int(aBone + 0.5)];
#else
    mat4 model = uModel;
#endif
    gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

const char* const SHADOW_FRAGMENT = R"(
void main() {}
)";

// Builds one oversized triangle from the vertex number, with no vertex buffer: 0, 1 and 2 give
// (-1,-1), (3,-1) and (-1,3). It covers the whole viewport, where uv runs from 0 to 1.
const char* const FULLSCREEN_VERTEX = R"(
out vec2 uv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const SKY_VERTEX = R"(
out vec2 uv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: only where nothing was drawn
}
)";

const char* const SKY_FRAGMENT = R"(
in vec2 uv;
layout(location = 0) out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
uniform float _SunGlow;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
    vec2 ndc = uv * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 c;
    if (dir.y >= 0.0)
        c = mix(_HorizonColor.rgb, _TopColor.rgb, 1.0 - pow(1.0 - dir.y, max(_Exponent, 0.01)));
    else
        c = mix(_HorizonColor.rgb, _BottomColor.rgb, clamp(-dir.y * 4.0, 0.0, 1.0));
    float s = max(dot(dir, uSunDir), 0.0);
    c += _SunGlow * uSunColor * (pow(s, 400.0) * 2.0 + pow(s, 12.0) * 0.25);
    // Dither against banding in the long gradient.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColor = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";

// uUvRect picks the part of the texture to copy: (0, 0, 1, 1) takes it whole and (0, 1, 1, -1)
// turns it upside down.
const char* const COPY_FRAGMENT = R"(
in vec2 uv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 uUvRect; // offset, scale
void main() { fragColor = texture(_MainTex, uUvRect.xy + uv * uUvRect.zw); }
)";

const char* const GRADING_FUNCTION = R"(
uniform float uSaturation;
uniform float uContrast;
uniform float uExposure;
uniform vec3 uFilter;
vec4 GradedColour(vec4 source) {
    vec3 c = source.rgb * uExposure * uFilter;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    c = (c - 0.5) * uContrast + 0.5;
    return vec4(clamp(c, 0.0, 1.0), source.a);
}
)";

const char* const GRADING_FRAGMENT = R"(
in vec2 uv;
layout(location = 0) out vec4 fragColor;
uniform sampler2D _MainTex;
void main() { fragColor = GradedColour(texture(_MainTex, uv)); }
)";

// Without the #undef, the define that renamed the content's main would rename this one as well. A
// return in the content's main leaves only EffectMain, so grading still applies.
const char* const GRADED_EFFECT_MAIN = R"(
#undef main
void main() {
    EffectMain();
    fragColor = GradedColour(fragColor);
}
)";

// The content must not declare these names again, and has to write fragColor, which the graded
// variant reads back.
const char* const IMAGE_EFFECT_PRELUDE = R"(in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
)";

// Positions are pixels from the top left with y downwards, while clip space points up, hence the
// subtraction for y: on an 800 by 600 screen (400, 150) becomes (0, 0.5).
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, uFlipV > 0.5 ? 1.0 - aUv.y : aUv.y);
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly; // one-channel images are white with that alpha (no swizzles in WebGL)
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

const char* const LINE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const LINE_FRAGMENT = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// aCenterSize reads center and size as one vec4, which relies on the two lying side by side in
// ParticleInstance. The size is the full width, so 2 puts the corners at -1 and 1 before turning.
// vCorner stays unturned, so mask and texture spin with the quad.
const char* const PARTICLE_VERTEX = R"(
layout(location = 0) in vec4 aCenterSize;
layout(location = 1) in float aRotation;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform float uSprite; // 0 soft dot, 1 disc, 2 square, 3 star
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    // A strip of four corners from the vertex number: (-1,-1) (1,-1) (-1,1) (1,1).
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec2 extent = vec2(0.5 * aCenterSize.w);
    vec4 color = aColor;
    if (uSprite > 1.5 && uSprite < 2.5) {
        // A flat piece of paper turning over as it spins: narrow and darker edge-on.
        float turn = abs(cos(aRotation * 1.7));
        extent.x *= max(turn, 0.15);
        color.rgb *= 0.65 + 0.35 * turn;
    }
    vec2 q = corner * extent;
    float c = cos(aRotation);
    float s = sin(aRotation);
    vec3 world = aCenterSize.xyz + uCameraRight * (c * q.x - s * q.y) + uCameraUp * (s * q.x + c * q.y);
    vCorner = corner;
    vColor = color;
    vWorldPos = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The mask shapes alpha inside the quad: a soft dot at r 0.5 has f = 0.75 and mask 0.5625, and
// reaches 0 at r 1. Squares match none of the branches and keep mask 1. Lowering alpha dims
// additive light because the blending multiplies the colour by it.
const char* const PARTICLE_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPos;
layout(location = 0) out vec4 fragColor;
uniform sampler2D _MainTex;
uniform float uSprite;
uniform float uAdditive;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFogParams; // start, 1 / (end - start), 1 with fog
void main() {
    float r = length(vCorner);
    float mask = 1.0;
    if (uSprite < 0.5) {
        float f = clamp(1.0 - r * r, 0.0, 1.0);
        mask = f * f;
    } else if (uSprite < 1.5) {
        float edge = max(fwidth(r), 1e-3);
        mask = 1.0 - smoothstep(1.0 - 1.5 * edge, 1.0, r);
    } else if (uSprite > 2.5) {
        // Four points with curved sides, around a small glow.
        vec2 p = abs(vCorner);
        float star = sqrt(p.x) + sqrt(p.y);
        float glow = clamp(1.0 - r, 0.0, 1.0);
        mask = max(1.0 - smoothstep(0.55, 1.0, star), glow * glow * glow * 0.8);
    }
    vec4 color = vColor * texture(_MainTex, vCorner * 0.5 + 0.5);
    color.a *= mask;
    if (color.a < 0.004) discard;
    float fog = uFogParams.z * clamp((length(uCameraPos - vWorldPos) - uFogParams.x) * uFogParams.y, 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog);
    // Added light fades into the haze; covering colour takes the haze's colour.
    if (uAdditive > 0.5)
        color.a *= 1.0 - fog;
    else
        color.rgb = mix(color.rgb, uFogColor, fog);
    fragColor = color;
}
)";

} // namespace lurch::engine::render::detail::shaders
