#include "game/scene/StreetLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/StaticBatch.h"

namespace lurch::game::scene {

using engine::core::Color;
using engine::core::SceneObject;
using engine::core::Transform;
using engine::core::Vec3;
namespace render = engine::render;

namespace {

constexpr float HOUSE_WIDTH = 8;  // along the street, as the house template is built
constexpr float HOUSE_DEPTH = 8;
constexpr float DASH_LENGTH = 2;
constexpr float DASH_GAP = 2;

std::shared_ptr<render::Material> Flat(const Color& color) {
    auto material = render::Material::Create(color);
    material->SetFloat("_FlatShading", 1);
    return material;
}

// A box seen and, when `layer` is not negative, collided with.
SceneObject& Block(Transform& parent, const std::string& name, const Vec3& centre, const Vec3& size, const Color& color,
                   int layer) {
    SceneObject& block = parent.GetSceneObject().GetRuntime().CreateObject(name, &parent);
    block.GetTransform().SetLocalPosition(centre);
    auto& renderer = block.AddComponent<render::MeshRenderer>();
    renderer.mesh = render::Primitives::Shared({render::PrimitiveType::Box, size});
    renderer.SetSharedMaterial(Flat(color));
    if (layer >= 0) {
        block.SetLayer(layer);
        block.AddComponent<engine::physics::BoxCollider>().SetSize(size);
    }
    return block;
}

void DrawnBounds(const SceneObject& object, render::Bounds& bounds) {
    for (render::MeshRenderer* r : object.GetComponents<render::MeshRenderer>()) bounds.Encapsulate(r->WorldBounds());
    for (Transform* child : object.GetTransform().Children()) DrawnBounds(child->GetSceneObject(), bounds);
}

// Lifts a copy so that the lowest thing it draws stands on `surface`.
void StandOn(SceneObject& copy, float surface) {
    render::Bounds bounds;
    DrawnBounds(copy, bounds);
    if (bounds.empty) return;
    Transform& t = copy.GetTransform();
    t.SetPosition(t.Position() + Vec3(0, surface - bounds.min.y, 0));
}

} // namespace

void StreetLayout::Describe(engine::core::TypeBuilder<StreetLayout>& t) {
    t.Field("length", &StreetLayout::length)
        .Field("roadWidth", &StreetLayout::roadWidth)
        .Field("pavementWidth", &StreetLayout::pavementWidth)
        .Field("kerbHeight", &StreetLayout::kerbHeight)
        .Field("wallHeight", &StreetLayout::wallHeight)
        .Field("groundLayer", &StreetLayout::groundLayer)
        .Field("wallLayer", &StreetLayout::wallLayer)
        .Field("houseTemplate", &StreetLayout::houseTemplate)
        .Field("houseSpacing", &StreetLayout::houseSpacing)
        .Field("facadeColors", &StreetLayout::facadeColors)
        .Field("lampTemplate", &StreetLayout::lampTemplate)
        .Field("treeTemplate", &StreetLayout::treeTemplate)
        .Field("propSpacing", &StreetLayout::propSpacing)
        .Field("crossings", &StreetLayout::crossings)
        .Field("respawnSpacing", &StreetLayout::respawnSpacing)
        .Field("respawnStart", &StreetLayout::respawnStart)
        .Field("respawnPointsParent", &StreetLayout::respawnPointsParent)
        .Field("spawnPlaneSpacing", &StreetLayout::spawnPlaneSpacing)
        .Field("spawnAreaSpacing", &StreetLayout::spawnAreaSpacing)
        .Field("spawnStart", &StreetLayout::spawnStart)
        .Field("spawnEndMargin", &StreetLayout::spawnEndMargin)
        .Field("litWindows", &StreetLayout::litWindows)
        .Field("asphaltColor", &StreetLayout::asphaltColor)
        .Field("pavementColor", &StreetLayout::pavementColor)
        .Field("kerbColor", &StreetLayout::kerbColor)
        .Field("markingColor", &StreetLayout::markingColor)
        .Field("wallColor", &StreetLayout::wallColor);
}

void StreetLayout::Awake() {
    length = std::max(length, 10.0f);
    roadWidth = std::max(roadWidth, 2.0f);
    pavementWidth = std::max(pavementWidth, 0.5f);
    Transform& scenery = GetRuntime().CreateObject("Scenery", &GetTransform()).GetTransform();
    BuildGround(scenery);
    BuildMarkings(scenery);
    BuildFacades(scenery);
    BuildProps(scenery);
    // One draw per look instead of hundreds of boxes; it merges at Start, after everything is placed.
    scenery.GetSceneObject().AddComponent<render::StaticBatch>();
    BuildRespawnPoints();
    BuildSpawnMarkers();
}

void StreetLayout::BuildGround(Transform& scenery) {
    const float half = roadWidth * 0.5f;
    const float mid = length * 0.5f;
    // The asphalt reaches under the facades so no gap shows at their feet.
    SceneObject& asphalt = Block(scenery, "Asphalt", {0, -0.5f, mid}, {2 * (HalfWidth() + HOUSE_DEPTH), 1, length + 8},
                                 asphaltColor, groundLayer);
    asphalt.AddComponent<engine::navigation::NavMeshSource>().size = {roadWidth, 1, length};
    for (int side : {-1, 1}) {
        const float x = side * (half + pavementWidth * 0.5f);
        const std::string name = side < 0 ? "Pavement Left" : "Pavement Right";
        SceneObject& pavement =
            Block(scenery, name, {x, kerbHeight * 0.5f, mid}, {pavementWidth, kerbHeight, length}, pavementColor, groundLayer);
        pavement.AddComponent<engine::navigation::NavMeshSource>().size = {pavementWidth, kerbHeight, length};
        // The kerb stones: a lighter edge along the road, seen only.
        Block(scenery, name + " Kerb", {side * (half + 0.1f), kerbHeight * 0.5f + 0.005f, mid}, {0.2f, kerbHeight + 0.01f, length},
              kerbColor, -1);
    }
    // Walls across both ends: nobody leaves the street, and the far one closes the view.
    const float width = 2 * HalfWidth() + 0.4f;
    Block(scenery, "Wall Start", {0, wallHeight * 0.5f, -0.5f}, {width, wallHeight, 1}, wallColor, wallLayer);
    Block(scenery, "Wall End", {0, wallHeight * 0.5f, length + 0.5f}, {width, wallHeight, 1}, wallColor, wallLayer);
}

void StreetLayout::BuildMarkings(Transform& scenery) {
    int n = 0;
    for (float z = DASH_GAP; z + DASH_LENGTH < length; z += DASH_LENGTH + DASH_GAP) {
        bool onCrossing = false;
        for (float c : crossings) onCrossing = onCrossing || std::abs(z + DASH_LENGTH * 0.5f - c) < 3;
        if (!onCrossing)
            Block(scenery, "Dash " + std::to_string(++n), {0, 0.005f, z + DASH_LENGTH * 0.5f}, {0.16f, 0.01f, DASH_LENGTH},
                  markingColor, -1);
    }
    int crossing = 0;
    for (float c : crossings) {
        ++crossing;
        for (float x = -roadWidth * 0.5f + 0.5f; x < roadWidth * 0.5f - 0.2f; x += 1.0f)
            Block(scenery, "Crossing " + std::to_string(crossing) + " Stripe", {x + 0.25f, 0.006f, c}, {0.5f, 0.01f, 3},
                  markingColor, -1);
    }
}

void StreetLayout::BuildFacades(Transform& scenery) {
    const float x = HalfWidth() + HOUSE_DEPTH * 0.5f;
    const int count = std::max(1, int(std::ceil(length / houseSpacing)));
    int colour = 0;
    for (int side : {-1, 1}) {
        // One long collider per side: cheaper than a box per house and without seams to catch on.
        SceneObject& wall = GetRuntime().CreateObject(side < 0 ? "Facade Wall Left" : "Facade Wall Right", &scenery);
        wall.SetLayer(wallLayer);
        wall.GetTransform().SetLocalPosition({side * x, wallHeight, length * 0.5f});
        wall.AddComponent<engine::physics::BoxCollider>().SetSize({HOUSE_DEPTH, 2 * wallHeight, length});
        for (int i = 0; i < count; ++i) {
            const float z = (i + 0.5f) * houseSpacing;
            const Color color = facadeColors.empty() ? pavementColor : facadeColors[size_t(colour++) % facadeColors.size()];
            const std::string name = std::string(side < 0 ? "House Left " : "House Right ") + std::to_string(i + 1);
            SceneObject* house = nullptr;
            if (houseTemplate) {
                house = engine::core::Instantiate(houseTemplate, &scenery);
                if (house) {
                    house->SetName(name);
                    // The template's front is its -Z face: turn it towards the street.
                    house->GetTransform().SetLocalPosition({side * x, 0, z});
                    house->GetTransform().SetLocalEulerAngles({0, side < 0 ? -90.0f : 90.0f, 0});
                    if (auto* body = house->GetComponent<render::MeshRenderer>()) body->SetSharedMaterial(Flat(color));
                    StandOn(*house, kerbHeight);
                    LightWindows(*house, colour);
                }
            }
            if (!house) Block(scenery, name, {side * x, 3.5f + kerbHeight, z}, {HOUSE_DEPTH, 7, HOUSE_WIDTH}, color, -1);
        }
    }
}

void StreetLayout::BuildProps(Transform& scenery) {
    if (propSpacing <= 0) return;
    const float x = roadWidth * 0.5f + 0.45f;
    int i = 0;
    for (float z = propSpacing * 0.5f; z < length - 2; z += propSpacing, ++i) {
        // Lamps and trees take turns, staggered across the street.
        const int side = i % 2 == 0 ? -1 : 1;
        const engine::core::TemplateRef& prop = (i / 2) % 2 == 0 ? lampTemplate : treeTemplate;
        if (!prop) continue;
        SceneObject* copy = engine::core::Instantiate(prop, &scenery);
        if (!copy) continue;
        copy->GetTransform().SetLocalPosition({side * (x + (&prop == &treeTemplate ? 0.4f : 0)), 0, z});
        copy->GetTransform().SetLocalEulerAngles({0, side < 0 ? 90.0f : -90.0f, 0});
        StandOn(*copy, kerbHeight);
    }
}

void StreetLayout::LightWindows(SceneObject& house, int index) const {
    if (litWindows <= 0) return;
    int pane = 0;
    std::vector<Transform*> open{&house.GetTransform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Transform* child : t->Children()) open.push_back(child);
        const std::string& name = t->GetSceneObject().Name();
        if (name.size() < 5 || name.compare(name.size() - 5, 5, "Glass") != 0) continue;
        // The same street lights the same windows every time: a hash, not the game's random.
        const uint32_t h = (uint32_t(index) * 2654435761u) ^ (uint32_t(++pane) * 40503u);
        if (float(h % 1000) >= litWindows * 1000) continue;
        if (auto* glass = t->GetSceneObject().GetComponent<render::MeshRenderer>()) {
            auto lit = render::Material::Create({1.0f, 0.82f, 0.48f, 1});
            lit->SetColor("_EmissionColor", {0.95f, 0.72f, 0.38f, 1});
            glass->SetSharedMaterial(lit);
        }
    }
}

void StreetLayout::BuildSpawnMarkers() {
    auto markers = [&](const char* name, const char* tag, float spacing, const std::vector<float>& across, float scale) {
        if (spacing <= 0) return;
        Transform& parent = GetRuntime().CreateObject(name, &GetTransform()).GetTransform();
        int n = 0;
        for (float z = spawnStart; z <= length - spawnEndMargin; z += spacing, ++n) {
            SceneObject& marker = GetRuntime().CreateObject(std::string(tag) + " " + std::to_string(n + 1), &parent);
            marker.SetTag(tag);
            marker.GetTransform().SetLocalPosition({across[size_t(n) % across.size()], 0, z});
            marker.GetTransform().SetLocalScale(Vec3(scale));
        }
    };
    const float lane = roadWidth / 4;
    markers("Spawn Planes", "SpawnPlane", spawnPlaneSpacing, {-lane, lane, 0}, 1);
    // An area's x scale is its diameter: the width of the pavement it sits on.
    const float pavement = roadWidth * 0.5f + pavementWidth * 0.5f;
    markers("Spawn Areas", "SpawnArea", spawnAreaSpacing, {-pavement, pavement}, pavementWidth);
}

void StreetLayout::BuildRespawnPoints() {
    respawnPoints.clear();
    if (respawnSpacing <= 0) return;
    Transform& parent = respawnPointsParent ? *respawnPointsParent
                                            : GetRuntime().CreateObject("Respawn Points", &GetTransform()).GetTransform();
    int n = 0;
    for (float z = respawnStart; z < length - 1; z += respawnSpacing) {
        SceneObject& point = GetRuntime().CreateObject("Respawn " + std::to_string(++n), &parent);
        point.GetTransform().SetPosition(GetTransform().TransformPoint({0, 0, z}));
        point.GetTransform().SetRotation(GetTransform().Rotation());
        respawnPoints.emplace_back(&point.GetTransform());
    }
}

} // namespace lurch::game::scene
