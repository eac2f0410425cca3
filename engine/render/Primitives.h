#pragma once
// Procedural meshes, centred on the origin with Y up: the building blocks of streets, props and
// characters. Shared() hands out one mesh per distinct description, so a street of 300 boxes
// uploads one box.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace lurch::engine::render {

enum class PrimitiveType { Box, Plane, Cylinder, Capsule, Sphere, Cone };

struct PrimitiveDesc {
    PrimitiveType type = PrimitiveType::Box;
    core::Vec3 size{1.0f};  // box: full size; plane: x and z
    float radius = 0.5f;    // cylinder, capsule, sphere, cone
    float height = 1.0f;    // cylinder, cone: full height; capsule: tip to tip
    int segments = 16;      // around Y, 3..MAX_SEGMENTS
    int rings = 8;          // sphere and capsule, pole to pole, 2..MAX_SEGMENTS
    bool flat = false;      // one normal per face
    bool operator==(const PrimitiveDesc&) const = default;
};

class Primitives {
public:
    // Segments and rings are clamped to this (a typo in data should not build a million faces).
    static constexpr int MAX_SEGMENTS = 128;

    static std::shared_ptr<Mesh> Create(const PrimitiveDesc& desc);
    // One mesh per distinct description for the whole run. Do not edit the meshes it returns.
    static std::shared_ptr<Mesh> Shared(const PrimitiveDesc& desc);

    static std::shared_ptr<Mesh> Box(const core::Vec3& size = core::Vec3(1.0f));
    static std::shared_ptr<Mesh> Plane(float width = 1, float depth = 1);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 16, bool flat = false);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 8);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8, bool flat = false);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16, bool flat = false);

    static std::optional<PrimitiveType> TypeFromName(std::string_view name);
    static std::string_view TypeName(PrimitiveType type);
};

} // namespace lurch::engine::render
