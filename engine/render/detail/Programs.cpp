/*
 * Compiles shader programs on demand and keeps each one for the life of the Programs object. The
 * public methods choose a slot, the sources and a set of defines, and Get does the building, so
 * success and failure are handled in one place. Prepare runs a selection of them early, while the
 * remaining variants and the image effects compile when first asked for. Building needs a current
 * GL context, and the pointers handed out stay owned by the slots.
 */
#include "engine/render/detail/Programs.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/ShaderSources.h"

namespace lurch::engine::render::detail {

GlProgram* Programs::Get(Slot& slot, const char* what, const char* vertex, const std::string& fragment,
                         const std::string& defines) {
    if (slot.program) return slot.program.get();
    if (slot.failed) return nullptr;
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->Build(vertex, fragment, defines, gles, error)) {
        core::Log::Error(std::string("Renderer: the ") + what + " shader does not build: " + error);
        // Remembered so that later calls return null at once, with no rebuild and no repeated log
        // line.
        slot.failed = true;
        return nullptr;
    }
    // Samplers never move, so they are set once.
    program->Use();
    program->Set("_MainTex", MAIN_TEXTURE_UNIT);
    program->Set("uTexture", MAIN_TEXTURE_UNIT);
    program->Set("uShadowMap", SHADOW_TEXTURE_UNIT);
    slot.program = std::move(program);
    return slot.program.get();
}

bool Programs::Prepare(std::string& error) {
    // The chain stops at the first failure, so the programs after it are not tried and the log
    // names just that one.
    const bool ok = Surface(0) && Surface(SHADOWS) && Surface(SHADOWS | SOFT_SHADOWS) && Shadow(false) && Sky() && Copy() && Grading() && Ui() && Lines() &&
                    Particles();
    if (!ok) error = "the built-in shaders do not build on this driver (see the log)";
    return ok;
}

GlProgram* Programs::Surface(int flags) {
    // Keeps the index inside the array: 32 - 1 = 31 covers the five flag bits, and higher bits are
    // dropped.
    flags &= SURFACE_VARIANTS - 1;
    std::string defines;
    if (flags & SKINNED) defines += "#define SKINNED\n";
    if (flags & SHADOWS) defines += "#define SHADOWS\n";
    if ((flags & SHADOWS) && (flags & SOFT_SHADOWS)) defines += "#define SOFT_SHADOWS\n";
    if (flags & UNLIT) defines += "#define UNLIT\n";
    if (flags & TEXTURED) defines += "#define TEXTURED\n";
    return Get(surface[flags], "surface", shaders::SURFACE_VERTEX, shaders::SURFACE_FRAGMENT, defines);
}

GlProgram* Programs::Shadow(bool skinned) {
    return Get(shadow[skinned ? 1 : 0], "shadow", shaders::SHADOW_VERTEX, shaders::SHADOW_FRAGMENT,
               skinned ? "#define SKINNED\n" : "");
}

GlProgram* Programs::Sky() { return Get(sky, "sky", shaders::SKY_VERTEX, shaders::SKY_FRAGMENT, ""); }
GlProgram* Programs::Copy() { return Get(copy, "copy", shaders::FULLSCREEN_VERTEX, shaders::COPY_FRAGMENT, ""); }
GlProgram* Programs::Grading() {
    return Get(grading, "colour grading", shaders::FULLSCREEN_VERTEX,
               std::string(shaders::GRADING_FUNCTION) + shaders::GRADING_FRAGMENT, "");
}
GlProgram* Programs::Ui() { return Get(ui, "UI", shaders::UI_VERTEX, shaders::UI_FRAGMENT, ""); }
GlProgram* Programs::Lines() { return Get(lines, "line", shaders::LINE_VERTEX, shaders::LINE_FRAGMENT, ""); }
GlProgram* Programs::Particles() {
    return Get(particles, "particle", shaders::PARTICLE_VERTEX, shaders::PARTICLE_FRAGMENT, "");
}

GlProgram* Programs::Effect(const Shader& shader, bool graded) {
    if (!graded) {
        Slot& slot = effects[shader.Id()];
        const std::string what = "image effect '" + shader.Name() + "'";
        return Get(slot, what.c_str(), shaders::FULLSCREEN_VERTEX,
                   std::string(shaders::IMAGE_EFFECT_PRELUDE) + "#line 1\n" + shader.FragmentSource(), "");
    }
    Slot& slot = gradedEffects[shader.Id()];
    const std::string what = "image effect '" + shader.Name() + "' with colour grading";
    // The content's main is renamed to EffectMain, and the appended main calls it and grades the
    // result. The #line restarts the numbering so that compile errors refer to the content's own
    // lines.
    return Get(slot, what.c_str(), shaders::FULLSCREEN_VERTEX,
               std::string(shaders::IMAGE_EFFECT_PRELUDE) + shaders::GRADING_FUNCTION + "#define main EffectMain\n#line 1\n" +
                   shader.FragmentSource() + shaders::GRADED_EFFECT_MAIN,
               "");
}

} // namespace lurch::engine::render::detail
