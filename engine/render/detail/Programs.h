#pragma once
// Every GL program the renderer uses, built on first use. Built-in programs that fail to build
// are logged once and stay unusable; image-effect shaders from content likewise.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/detail/GlProgram.h"

namespace lurch::engine::render {
class Shader;
}

namespace lurch::engine::render::detail {

class Programs {
public:
    enum SurfaceFlags { SKINNED = 1, SHADOWS = 2, UNLIT = 4, SOFT_SHADOWS = 8, TEXTURED = 16, SURFACE_VARIANTS = 32 };
    // Texture units, fixed for every program.
    static constexpr int MAIN_TEXTURE_UNIT = 0;
    static constexpr int SHADOW_TEXTURE_UNIT = 1;

    explicit Programs(bool gles) : gles(gles) {}
    // Builds the programs every frame needs, so a driver that rejects the shaders is found at start.
    [[nodiscard]] bool Prepare(std::string& error);

    GlProgram* Surface(int flags);
    GlProgram* Shadow(bool skinned);
    GlProgram* Sky();
    GlProgram* Copy();
    GlProgram* Grading();
    GlProgram* Ui();
    GlProgram* Lines();
    GlProgram* Particles();
    // The program of an image-effect shader, or null if it does not compile. `graded`: with
    // the colour grading applied to its output, as the Grading program would.
    GlProgram* Effect(const Shader& shader, bool graded = false);

    bool Gles() const { return gles; }

private:
    struct Slot {
        std::unique_ptr<GlProgram> program;
        bool failed = false;
    };
    GlProgram* Get(Slot& slot, const char* what, const char* vertex, const std::string& fragment,
                   const std::string& defines);

    bool gles;
    Slot surface[SURFACE_VARIANTS];
    Slot shadow[2];
    Slot sky, copy, grading, ui, lines, particles;
    std::unordered_map<uint64_t, Slot> effects;
    std::unordered_map<uint64_t, Slot> gradedEffects;
};

} // namespace lurch::engine::render::detail
