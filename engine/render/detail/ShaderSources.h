#pragma once
// The built-in shaders, without their version line (GlProgram adds it).
namespace lurch::engine::render::detail::shaders {

extern const char* const SURFACE_VERTEX;   // defines: SKINNED
extern const char* const SURFACE_FRAGMENT; // defines: SHADOWS, SOFT_SHADOWS, UNLIT, TEXTURED
extern const char* const SHADOW_VERTEX;    // defines: SKINNED
extern const char* const SHADOW_FRAGMENT;
extern const char* const FULLSCREEN_VERTEX; // out vec2 uv, from gl_VertexID (three vertices)
extern const char* const SKY_VERTEX; // full-screen, at the far plane
extern const char* const SKY_FRAGMENT;
extern const char* const COPY_FRAGMENT;
extern const char* const GRADING_FUNCTION; // vec4 GradedColour(vec4) and its uniforms
extern const char* const GRADING_FRAGMENT; // after GRADING_FUNCTION
// Ends an image effect whose main was renamed EffectMain: grades what it wrote, so the effect
// and the grading take one pass.
extern const char* const GRADED_EFFECT_MAIN;
extern const char* const IMAGE_EFFECT_PRELUDE; // what an image-effect shader gets declared for it
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;
extern const char* const LINE_VERTEX;
extern const char* const LINE_FRAGMENT;
extern const char* const PARTICLE_VERTEX; // camera-facing quads, one instance per particle
extern const char* const PARTICLE_FRAGMENT;

} // namespace lurch::engine::render::detail::shaders
