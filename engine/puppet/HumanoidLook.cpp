/*
 * Builds a humanoid's visible body as one skinned mesh with one palette material. BuildMesh merges
 * the primitive parts, tying each vertex to a single bone and to one texel of the palette;
 * BuildMaterial paints that palette. Bones() and Swatches() are the shared index tables: their
 * order decides the bone indices, the texture coordinates and the texels, so mesh, material and
 * Bind must all use the same order. Build adds a renderer if needed, and Bind connects it to the
 * skeleton and fills in the shared defaults.
 */
#include "engine/puppet/HumanoidLook.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/BoneSearch.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace lurch::engine::puppet {

using animation::HumanoidSkeleton;
using core::Color;
using core::Vec3;
using render::PrimitiveDesc;
using render::PrimitiveType;

namespace {

// Texels across the palette: room beyond the named slots, so a texel's centre stays put when
// slots are added.
constexpr int PALETTE_WIDTH = 16;

PrimitiveDesc Sphere(float r) { return {PrimitiveType::Sphere, Vec3(1), r, 1, 14, 8, false}; }
PrimitiveDesc Capsule(float r, float h) { return {PrimitiveType::Capsule, Vec3(1), r, h, 12, 6, false}; }
PrimitiveDesc Box(Vec3 size) { return {PrimitiveType::Box, size, 0.5f, 1, 16, 8, false}; }

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

// Aims at the middle of a texel, so rounding cannot slip into the neighbouring colour: slot 3
// gives (3 + 0.5) / 16 = 0.21875.
core::Vec2 SwatchUv(int slot) { return {(float(slot) + 0.5f) / float(PALETTE_WIDTH), 0.5f}; }

} // namespace

// The position in this list is the bone index stored in the mesh. A mesh built with one order and
// bound with another would hang its parts on the wrong bones.
const std::vector<std::string>& HumanoidLook::Bones() {
    using H = HumanoidSkeleton;
    static const std::vector<std::string> bones = {
        H::HIPS,           H::CHEST,          H::HEAD,           H::LEFT_UPPER_ARM, H::LEFT_LOWER_ARM, H::RIGHT_UPPER_ARM,
        H::RIGHT_LOWER_ARM, H::LEFT_UPPER_LEG, H::LEFT_LOWER_LEG, H::RIGHT_UPPER_LEG, H::RIGHT_LOWER_LEG,
    };
    return bones;
}

// The position here is the texel in the palette, so new slots belong at the end, and the list must
// not outgrow PALETTE_WIDTH.
const std::vector<std::string>& HumanoidLook::Swatches() {
    static const std::vector<std::string> swatches = {"skin", "shirt", "pants", "shoes", "nose",   "eyes",
                                                      "hair", "coat",  "trim",  "belt",  "accent", "detail"};
    return swatches;
}

// Offsets are in the space of the bone each part rides on, which is why a hand hangs 0.3 below the
// lower arm's origin. The pelvis capsule is turned 90 degrees about Z to lie across the body.
std::vector<LookPart> HumanoidLook::DefaultParts() {
    std::vector<LookPart> p = {
        {"head", "skin", "head", Sphere(0.205f), {0, 0.15f, 0.02f}},
        {"nose", "nose", "head", Sphere(0.055f), {0, 0.13f, 0.225f}},
        {"leftEye", "eyes", "head", Sphere(0.028f), {-0.07f, 0.205f, 0.195f}},
        {"rightEye", "eyes", "head", Sphere(0.028f), {0.07f, 0.205f, 0.195f}},
        {"torso", "shirt", "chest", Capsule(0.19f, 0.5f), {0, 0.06f, 0}, {0, 0, 0}, {1, 1, 0.78f}},
        {"pelvis", "pants", "hips", Capsule(0.14f, 0.34f), {0, 0.04f, 0}, {0, 0, 90}, {1, 1, 0.8f}},
    };
    for (const std::string side : {"left", "right"}) {
        p.push_back({side + "UpperArm", "shirt", side + "UpperArm", Capsule(0.058f, 0.33f), {0, -0.135f, 0}});
        p.push_back({side + "LowerArm", "shirt", side + "LowerArm", Capsule(0.052f, 0.28f), {0, -0.12f, 0}});
        p.push_back({side + "Hand", "skin", side + "LowerArm", Sphere(0.088f), {0, -0.3f, 0.01f}});
        p.push_back({side + "UpperLeg", "pants", side + "UpperLeg", Capsule(0.092f, 0.46f), {0, -0.19f, 0}});
        p.push_back({side + "LowerLeg", "pants", side + "LowerLeg", Capsule(0.08f, 0.36f), {0, -0.16f, 0}});
        p.push_back({side + "Shoe", "shoes", side + "LowerLeg", Box({0.16f, 0.11f, 0.32f}), {0, -0.365f, 0.07f}});
    }
    return p;
}

// Fills six of the twelve slots; the others keep the white that BuildMaterial starts from.
std::vector<LookSwatch> HumanoidLook::DefaultPalette() {
    return {{"skin", {0.96f, 0.76f, 0.6f, 1}}, {"shirt", {0.25f, 0.65f, 0.85f, 1}}, {"pants", {0.23f, 0.29f, 0.45f, 1}},
            {"shoes", {0.36f, 0.23f, 0.14f, 1}}, {"nose", {0.9f, 0.2f, 0.16f, 1}},   {"eyes", {0.1f, 0.1f, 0.12f, 1}}};
}

int HumanoidLook::FindPart(const std::vector<LookPart>& parts, const std::string& name) {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return int(i);
    return -1;
}

// Returns null and sets error at the first part whose bone or slot is unknown; error is left
// untouched on success. The name is moved into the mesh at the end, so messages that use it have
// to come before that.
std::shared_ptr<render::Mesh> HumanoidLook::BuildMesh(const std::vector<LookPart>& parts, std::string name, std::string& error) {
    render::MeshBuilder builder;
    std::vector<uint8_t> bones;
    std::vector<core::Vec2> uvs;
    for (const LookPart& part : parts) {
        const int bone = IndexOf(Bones(), part.bone);
        const int swatch = IndexOf(Swatches(), part.swatch);
        if (bone < 0 || swatch < 0) {
            error = "look " + name + ": part " + part.name + " names " +
                    (bone < 0 ? "no bone of the humanoid look (\"" + part.bone + "\")"
                              : "no palette slot (\"" + part.swatch + "\")");
            return nullptr;
        }
        // Read from the right: the part is scaled along its own axes, then turned, then moved. The
        // torso's 0.78 therefore thins it front to back before anything else happens.
        const core::Mat4 matrix = glm::translate(core::Mat4(1.0f), part.position) *
                                  glm::mat4_cast(core::EulerToQuat(part.euler)) * glm::scale(core::Mat4(1.0f), part.scale);
        const int before = builder.VertexCount();
        builder.Append(*render::Primitives::Shared(part.mesh), matrix);
        // Bone indices and texture coordinates are added for exactly the vertices this part
        // appended, which keeps both arrays as long as the vertex list.
        bones.insert(bones.end(), size_t(builder.VertexCount() - before), uint8_t(bone));
        uvs.insert(uvs.end(), size_t(builder.VertexCount() - before), SwatchUv(swatch));
    }
    std::shared_ptr<render::Mesh> mesh = builder.Build(std::move(name));
    mesh->boneIndices = std::move(bones);
    mesh->uvs = std::move(uvs);
    // Vertices are written in their bone's own space, so binding is the identity.
    mesh->bindPoses.assign(Bones().size(), core::Mat4(1.0f));
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<render::Material> HumanoidLook::BuildMaterial(const std::vector<LookSwatch>& palette, std::string name,
                                                              std::string& error) {
    auto texture = std::make_shared<render::Texture>(PALETTE_WIDTH, 1, std::vector<uint8_t>{}, name + " palette");
    // Point filtering, clamping and no mipmaps keep neighbouring palette colours from mixing.
    texture->filter = render::FilterMode::Point;
    texture->wrap = render::WrapMode::Clamp;
    texture->mipmaps = false;
    // White goes in first, so a slot the palette leaves out still has a defined colour. If a slot
    // is listed twice, the later entry wins.
    for (int x = 0; x < PALETTE_WIDTH; ++x) texture->SetPixel(x, 0, {1, 1, 1, 1});
    for (const LookSwatch& swatch : palette) {
        const int slot = IndexOf(Swatches(), swatch.name);
        if (slot < 0) {
            error = "look " + name + ": the palette names no slot \"" + swatch.name + "\"";
            return nullptr;
        }
        texture->SetPixel(slot, 0, swatch.color);
    }
    texture->MarkChanged();
    auto material = render::Material::Create({1, 1, 1, 1});
    material->name = std::move(name);
    material->mainTexture = std::move(texture);
    return material;
}

// Built on the first call and shared from then on, so changing this mesh would change every body
// that uses it; the same goes for DefaultMaterial. A look of its own needs a separate BuildMesh or
// BuildMaterial.
const std::shared_ptr<render::Mesh>& HumanoidLook::DefaultMesh() {
    static const std::shared_ptr<render::Mesh> mesh = [] {
        std::string error;
        return BuildMesh(DefaultParts(), "humanoid look", error);
    }();
    return mesh;
}

const std::shared_ptr<render::Material>& HumanoidLook::DefaultMaterial() {
    static const std::shared_ptr<render::Material> material = [] {
        std::string error;
        return BuildMaterial(DefaultPalette(), "humanoid look", error);
    }();
    return material;
}

// Returns how many bones were found; fewer than Bones().size() means the skeleton is incomplete. A
// mesh or material already set on the renderer is kept.
int HumanoidLook::Bind(render::SkinnedMeshRenderer& body, const core::Transform& root) {
    int found = 0;
    body.bones.clear();
    for (const std::string& bone : Bones()) {
        core::Transform* t = animation::BoneSearch::Find(root, bone);
        // A missing bone still gets its entry, as null; skipping it would shift the later bones
        // away from the indices in the mesh.
        body.bones.emplace_back(t);
        found += t != nullptr;
    }
    if (!body.mesh) body.mesh = DefaultMesh();
    if (!body.SharedMaterial()) body.SetSharedMaterial(DefaultMaterial());
    return found;
}

// Without a renderer, a child object named "look" is made on the ragdoll's own layer. The count
// from Bind is not passed on, so a caller who needs to know about missing bones has to check the
// bones list.
render::SkinnedMeshRenderer* HumanoidLook::Build(core::SceneObject& ragdoll, render::SkinnedMeshRenderer* body) {
    if (!body) {
        core::SceneObject& o = ragdoll.GetRuntime().CreateObject("look", &ragdoll.GetTransform());
        o.SetLayer(ragdoll.Layer());
        body = &o.AddComponent<render::SkinnedMeshRenderer>();
    }
    Bind(*body, ragdoll.GetTransform());
    return body;
}

} // namespace lurch::engine::puppet
