#include "engine/puppet/HumanoidLook.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/puppet/BodyParts.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace lurch::engine::puppet {

using core::Color;
using core::Vec3;
using render::PrimitiveDesc;
using render::PrimitiveType;

namespace {

struct PartLook {
    std::string name;
    std::string group;
    std::string body;
    PrimitiveDesc mesh;
    Vec3 position;
    Vec3 euler{0};
    Vec3 scale{1};
};

PrimitiveDesc Sphere(float r) { return {PrimitiveType::Sphere, Vec3(1), r, 1, 14, 8, false}; }
PrimitiveDesc Capsule(float r, float h) { return {PrimitiveType::Capsule, Vec3(1), r, h, 12, 6, false}; }
PrimitiveDesc Box(Vec3 size) { return {PrimitiveType::Box, size, 0.5f, 1, 16, 8, false}; }

std::vector<PartLook> Parts() {
    std::vector<PartLook> p = {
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

const std::map<std::string, Color>& GroupColours() {
    static const std::map<std::string, Color> colours = {
        {"skin", {0.96f, 0.76f, 0.6f, 1}}, {"shirt", {0.25f, 0.65f, 0.85f, 1}}, {"pants", {0.23f, 0.29f, 0.45f, 1}},
        {"shoes", {0.36f, 0.23f, 0.14f, 1}}, {"nose", {0.9f, 0.2f, 0.16f, 1}},   {"eyes", {0.1f, 0.1f, 0.12f, 1}},
    };
    return colours;
}

} // namespace

BodyParts* HumanoidLook::Build(core::SceneObject& ragdoll) {
    core::Runtime& runtime = ragdoll.GetRuntime();
    std::map<std::string, std::shared_ptr<render::Material>> materials;
    for (const auto& [group, colour] : GroupColours()) {
        auto material = render::Material::Create(colour);
        material->name = "body " + group;
        materials[group] = material;
    }
    auto& look = ragdoll.AddComponent<BodyParts>();
    for (const PartLook& part : Parts()) {
        core::Transform* body = ragdoll.GetTransform().Find(part.body);
        if (!body) continue;
        core::SceneObject& o = runtime.CreateObject("look " + part.name, body);
        o.SetLayer(body->GetSceneObject().Layer());
        o.GetTransform().SetLocalPosition(part.position);
        o.GetTransform().SetLocalEulerAngles(part.euler);
        o.GetTransform().SetLocalScale(part.scale);
        auto& renderer = o.AddComponent<render::MeshRenderer>();
        renderer.mesh = render::Primitives::Shared(part.mesh);
        renderer.SetSharedMaterial(materials[part.group]);
        look.parts.push_back({part.name, part.group, &renderer});
    }
    return &look;
}

} // namespace lurch::engine::puppet
