#pragma once
// One linked GL program with its uniform locations looked up once per name. The version line
// (and ES precision) is added here, so the sources are the GL 3.3 / GLES 3.0 common subset.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace lurch::engine::render::detail {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` is inserted after the version line ("#define SKINNED\n").
    [[nodiscard]] bool Build(std::string_view vertex, std::string_view fragment, std::string_view defines, bool gles,
                             std::string& error);
    bool Valid() const { return program != 0; }
    void Use() const;
    // -1 when the program has no such active uniform.
    int Location(std::string_view name);

    void Set(std::string_view name, float v);
    void Set(std::string_view name, int v);
    void Set(std::string_view name, const core::Vec2& v);
    void Set(std::string_view name, const core::Vec3& v);
    void Set(std::string_view name, const core::Vec4& v);
    void Set(std::string_view name, const core::Color& v);
    void Set(std::string_view name, const core::Mat4& v);
    void Set(std::string_view name, const glm::mat3& v);
    void SetArray(std::string_view name, const core::Mat4* v, int count);

    static std::string Header(bool gles);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    unsigned program = 0;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations;
};

} // namespace lurch::engine::render::detail
