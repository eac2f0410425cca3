/*
 * Builds a whole street from the component's fields in one pass while the scene wakes. Awake first
 * forces the sizes into usable ranges, then hangs ground, markings, facades, side streets and
 * props under one scenery object, and last creates the respawn points and hazard markers under
 * parents of their own. In the builders x runs across the road, y up and z along it. Spans cuts
 * the pavements and the facades at the same crossings, with different gap widths. The colour
 * counter runs on from house row to house row, so the order of the rows decides the colours.
 */
#include "game/scene/StreetLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "game/scene/StreetLayoutBlocks.h"

namespace lurch::game::scene {

using engine::core::Color;
using engine::core::SceneObject;
using engine::core::Transform;
using engine::core::Vec3;
namespace render = engine::render;

// The respawnPoints list and the colour counter are left out, because Awake fills and resets them
// itself.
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
        .Field("sideStreetWidth", &StreetLayout::sideStreetWidth)
        .Field("sideStreetLength", &StreetLayout::sideStreetLength)
        .Field("respawnSpacing", &StreetLayout::respawnSpacing)
        .Field("respawnStart", &StreetLayout::respawnStart)
        .Field("respawnPointsParent", &StreetLayout::respawnPointsParent)
        .Field("spawnPlaneSpacing", &StreetLayout::spawnPlaneSpacing)
        .Field("spawnAreaSpacing", &StreetLayout::spawnAreaSpacing)
        .Field("spawnStart", &StreetLayout::spawnStart)
        .Field("spawnEndMargin", &StreetLayout::spawnEndMargin)
        .Field("spawnClearance", &StreetLayout::spawnClearance)
        .Field("litWindows", &StreetLayout::litWindows)
        .Field("asphaltColor", &StreetLayout::asphaltColor)
        .Field("pavementColor", &StreetLayout::pavementColor)
        .Field("kerbColor", &StreetLayout::kerbColor)
        .Field("markingColor", &StreetLayout::markingColor)
        .Field("wallColor", &StreetLayout::wallColor);
}

void StreetLayout::Awake() {
    // The minimums come before any building, since the builders divide by houseSpacing and take
    // widths and lengths as positive.
    length = std::max(length, 10.0f);
    roadWidth = std::max(roadWidth, 2.0f);
    pavementWidth = std::max(pavementWidth, 0.5f);
    houseSpacing = std::max(houseSpacing, 1.0f);
    // Narrower than a car it is no street; it must reach past the houses' backs.
    sideStreetWidth = sideStreetWidth > 0 ? std::max(sideStreetWidth, 4.0f) : 0;
    // HalfWidth reads roadWidth and pavementWidth, so this has to follow their clamps.
    sideStreetLength = std::max(sideStreetLength, HalfWidth() + HOUSE_DEPTH + 2);
    facadeColour = 0;
    Transform& scenery = GetRuntime().CreateObject("Scenery", &GetTransform()).GetTransform();
    BuildGround(scenery);
    BuildMarkings(scenery);
    BuildFacades(scenery);
    BuildSideStreets(scenery);
    BuildProps(scenery);
    // One draw per look instead of hundreds of boxes; it merges at Start, after everything is placed.
    scenery.GetSceneObject().AddComponent<render::StaticBatch>();
    // Respawn points come before the markers: the spawn planes are moved clear of them, which
    // needs the list filled.
    BuildRespawnPoints();
    BuildSpawnMarkers();
}

void StreetLayout::BuildGround(Transform& scenery) {
    const float half = roadWidth * 0.5f;
    const float mid = length * 0.5f;
    // The asphalt reaches under the facades so no gap shows at their feet.
    SceneObject& asphalt = StreetBlock(scenery, "Asphalt", {0, -0.5f, mid}, {2 * (HalfWidth() + HOUSE_DEPTH), 1, length + 8},
                                 asphaltColor, groundLayer);
    // The block is wider and longer than the road, but the navigation mesh gets the road's own
    // measure, so no route is offered under the facades or behind the end walls. The block's
    // centre at -0.5 with a height of 1 puts its surface at y = 0.
    asphalt.AddComponent<engine::navigation::NavMeshSource>().size = {roadWidth, 1, length};
    // Where a side road leaves, the road runs on across the pavement's line.
    const std::vector<Span> runs = Spans(HasSideStreets() ? SideRoadWidth() : 0);
    // The pavements are cut by the side road alone, while BuildFacades cuts by the full
    // sideStreetWidth; the difference leaves room for the side road's own narrow pavements.
    for (int side : {-1, 1}) {
        const float x = side * (half + pavementWidth * 0.5f);
        int run = 0;
        for (const Span& r : runs) {
            const std::string name = std::string(side < 0 ? "Pavement Left" : "Pavement Right") +
                                     (runs.size() > 1 ? " " + std::to_string(++run) : "");
            const float z = (r.from + r.to) * 0.5f, along = r.to - r.from;
            SceneObject& pavement = StreetBlock(scenery, name, {x, kerbHeight * 0.5f, z}, {pavementWidth, kerbHeight, along},
                                                pavementColor, groundLayer);
            pavement.AddComponent<engine::navigation::NavMeshSource>().size = {pavementWidth, kerbHeight, along};
            // The kerb stones: a lighter edge along the road, seen only.
            StreetBlock(scenery, name + " Kerb", {side * (half + 0.1f), kerbHeight * 0.5f + 0.005f, z},
                        {0.2f, kerbHeight + 0.01f, along}, kerbColor, -1);
        }
    }
    // Walls across both ends: nobody leaves the street, and the far one closes the view.
    const float width = 2 * HalfWidth() + 0.4f;
    // The walls are 1 m thick and lie outside the street, with their inner faces at z = 0 and z =
    // length. The extra 0.4 m of width pushes them 0.2 m into the facades on both sides, so the
    // corners have no slit.
    StreetBlock(scenery, "Wall Start", {0, wallHeight * 0.5f, -0.5f}, {width, wallHeight, 1}, wallColor, wallLayer);
    StreetBlock(scenery, "Wall End", {0, wallHeight * 0.5f, length + 0.5f}, {width, wallHeight, 1}, wallColor, wallLayer);
}

void StreetLayout::BuildMarkings(Transform& scenery) {
    int n = 0;
    // A dash is laid if it ends before the street does. One whose middle is less than 3 m from a
    // crossing is left out, but z still advances, so the rhythm holds beyond the crossing; the
    // numbering counts just the dashes laid.
    for (float z = DASH_GAP; z + DASH_LENGTH < length; z += DASH_LENGTH + DASH_GAP) {
        bool onCrossing = false;
        for (float c : crossings) onCrossing = onCrossing || std::abs(z + DASH_LENGTH * 0.5f - c) < 3;
        if (!onCrossing)
            StreetBlock(scenery, "Dash " + std::to_string(++n), {0, 0.005f, z + DASH_LENGTH * 0.5f}, {0.16f, 0.01f, DASH_LENGTH},
                        markingColor, -1);
    }
    int crossing = 0;
    for (float c : crossings) {
        ++crossing;
        // On an 8 m road x runs from -3.5 to 3.5, giving eight stripes, the last one covering 3.5
        // to 4.0. They lie 1 mm higher than the dashes.
        for (float x = -roadWidth * 0.5f + 0.5f; x < roadWidth * 0.5f - 0.2f; x += 1.0f)
            StreetBlock(scenery, "Crossing " + std::to_string(crossing) + " Stripe", {x + 0.25f, 0.006f, c}, {0.5f, 0.01f, 3},
                        markingColor, -1);
    }
}

void StreetLayout::BuildFacades(Transform& scenery) {
    const float front = HalfWidth();
    const std::vector<Span> runs = Spans(HasSideStreets() ? sideStreetWidth : 0);
    // The house number runs on across the stretches of one side, so names do not repeat there. The
    // collider reaches from the ground to twice wallHeight, as its centre sits at wallHeight.
    for (int side : {-1, 1}) {
        const std::string label = side < 0 ? "Left" : "Right";
        int run = 0, number = 0;
        for (const Span& r : runs) {
            // One long collider per row: cheaper than a box per house and without seams to catch on.
            StreetCollider(scenery, "Facade Wall " + label + (runs.size() > 1 ? " " + std::to_string(++run) : ""),
                           {side * (front + HOUSE_DEPTH * 0.5f), wallHeight, (r.from + r.to) * 0.5f},
                           {HOUSE_DEPTH, 2 * wallHeight, r.to - r.from}, wallLayer);
            BuildHouseRow(scenery, "House " + label + " ", number, {side * front, 0, r.from}, {0, 0, 1}, {float(side), 0, 0},
                          r.to - r.from, HasSideStreets());
        }
    }
}

void StreetLayout::BuildHouseRow(Transform& parent, const std::string& name, int& number, const Vec3& start, const Vec3& along,
                                 const Vec3& inward, float run, bool flush) {
    // Without flush, a run of 160 at a spacing of 8.6 gives 19 houses; the last is centred at
    // 159.1 and overhangs the end.
    int count = std::max(1, int(std::ceil(run / houseSpacing)));
    float width = HOUSE_WIDTH, step = houseSpacing;
    if (flush) {
        if (run < HOUSE_WIDTH * 0.5f) return;
        // Example for houses 8 m wide at a spacing of 8.6 on a run of 40: the gap is 0.6, 40.6 /
        // 8.6 rounds to 5 houses, and each becomes (40 - 2.4) / 5 = 7.52 wide. With a step of 8.12
        // the last one ends exactly at 40.
        const float gap = std::max(0.0f, houseSpacing - HOUSE_WIDTH);
        count = std::max(1, int(std::lround((run + gap) / houseSpacing)));
        width = (run - float(count - 1) * gap) / float(count);
        step = width + gap;
    }
    // The template's front is its -Z face: turn it away from `inward`.
    const float yaw = glm::degrees(std::atan2(inward.x, inward.z));
    for (int i = 0; i < count; ++i) {
        const Vec3 foot =
            start + along * ((flush ? width * 0.5f : houseSpacing * 0.5f) + float(i) * step) + inward * (HOUSE_DEPTH * 0.5f);
        const Color color = facadeColors.empty() ? pavementColor : facadeColors[size_t(facadeColour++) % facadeColors.size()];
        const std::string houseName = name + std::to_string(++number);
        // A missing template and a failed copy both fall back to a plain block 7 m high, so the
        // row keeps its place and numbering. The block has no collision layer, as the row's long
        // collider does that work.
        SceneObject* house = houseTemplate ? engine::core::Instantiate(houseTemplate, &parent) : nullptr;
        if (!house) {
            const Vec3 size = glm::abs(along) * width + glm::abs(inward) * HOUSE_DEPTH + Vec3(0, 7, 0);
            StreetBlock(parent, houseName, foot + Vec3(0, 3.5f + kerbHeight, 0), size, color, -1);
            continue;
        }
        house->SetName(houseName);
        house->GetTransform().SetLocalPosition(foot);
        house->GetTransform().SetLocalEulerAngles({0, yaw, 0});
        // The template's local x lies along the row, so only the width is scaled: 7.52 m out of 8
        // gives 0.94, while depth and height stay.
        if (width != HOUSE_WIDTH) house->GetTransform().SetLocalScale({width / HOUSE_WIDTH, 1, 1});
        // The colour goes to the renderer on the house's root object; its child parts keep their
        // own materials.
        if (auto* body = house->GetComponent<render::MeshRenderer>()) body->SetSharedMaterial(FlatMaterial(color));
        StandOn(*house, kerbHeight);
        LightWindows(*house, facadeColour);
    }
}

void StreetLayout::BuildProps(Transform& scenery) {
    // A spacing of zero would keep the loop below from ever advancing.
    if (propSpacing <= 0) return;
    const float x = roadWidth * 0.5f + 0.45f;
    int i = 0;
    for (float z = propSpacing * 0.5f; z < length - 2; z += propSpacing, ++i) {
        // Lamps and trees take turns, staggered across the street.
        const int side = i % 2 == 0 ? -1 : 1;
        // The order is lamp left, lamp right, tree left, tree right. This must stay a reference to
        // the member: the position below tells trees from lamps by comparing addresses, and sets
        // trees 0.4 m further from the road. A skipped place still advances i, so the pattern goes
        // on unchanged.
        const engine::core::TemplateRef& prop = (i / 2) % 2 == 0 ? lampTemplate : treeTemplate;
        // The cars would drive through a lamp standing in a side road's mouth.
        if (!prop || OffSideRoads(z, 1.5f) != z) continue;
        SceneObject* copy = engine::core::Instantiate(prop, &scenery);
        if (!copy) continue;
        copy->GetTransform().SetLocalPosition({side * (x + (&prop == &treeTemplate ? 0.4f : 0)), 0, z});
        // The yaw turns the prop's local +Z towards the road on both sides.
        copy->GetTransform().SetLocalEulerAngles({0, side < 0 ? 90.0f : -90.0f, 0});
        StandOn(*copy, kerbHeight);
    }
}

void StreetLayout::LightWindows(SceneObject& house, int index) const {
    if (litWindows <= 0) return;
    int pane = 0;
    // Walks the house and everything below it with an explicit stack. Panes are numbered in the
    // order the walk meets them, so adding or reordering glass parts in the template changes which
    // ones are lit.
    std::vector<Transform*> open{&house.GetTransform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Transform* child : t->Children()) open.push_back(child);
        const std::string& name = t->GetSceneObject().Name();
        // The length test comes first, because size() - 5 would wrap round for a shorter name.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, "Glass") != 0) continue;
        // The same street lights the same windows every time: a hash, not the game's random.
        const uint32_t h = (uint32_t(index) * 2654435761u) ^ (uint32_t(++pane) * 40503u);
        // The remainder runs from 0 to 999, so a share of 0.3 lights the panes that land on 0 to
        // 299, and a share of 1 lights them all.
        if (float(h % 1000) >= litWindows * 1000) continue;
        if (auto* glass = t->GetSceneObject().GetComponent<render::MeshRenderer>()) {
            // The pane gets a material of its own, which leaves other users of the template's
            // glass material dark.
            auto lit = render::Material::Create({1.0f, 0.82f, 0.48f, 1});
            lit->SetColor("_EmissionColor", {0.95f, 0.72f, 0.38f, 1});
            glass->SetSharedMaterial(lit);
        }
    }
}

void StreetLayout::BuildSpawnMarkers() {
    auto markers = [&](const char* name, const char* tag, float spacing, const std::vector<float>& across, float scale,
                       bool onPavement) {
        // Zero or less means no markers; it would also keep the loop, which has no condition of
        // its own, from reaching its end.
        if (spacing <= 0) return;
        Transform& parent = GetRuntime().CreateObject(name, &GetTransform()).GetTransform();
        int n = 0;
        for (float z = spawnStart;; z += spacing, ++n) {
            // A barrier on a respawn point or in a car's lane is a trap nobody can get past.
            if (!onPavement) z = ClearOfRespawnsAndCrossings(z);
            // Tested after the move, so a plane pushed past the margin is dropped. Planes change z
            // itself and the next one counts from there: with a respawn point at 22 and a
            // clearance of 3.5, a plane due at 20 moves to 25.5, and a spacing of 10 puts the next
            // at 35.5 if that is clear. Areas shift just their own position and keep the regular
            // steps.
            if (z > length - spawnEndMargin) break;
            SceneObject& marker = GetRuntime().CreateObject(std::string(tag) + " " + std::to_string(n + 1), &parent);
            marker.SetTag(tag);
            // The pavement has a gap where a side road leaves: an area there would stand in the traffic.
            const float along = onPavement ? OffSideRoads(z, scale * 0.5f) : z;
            // The positions across are taken in turn by marker number, so the list passed in must
            // not be empty.
            marker.GetTransform().SetLocalPosition({across[size_t(n) % across.size()], 0, along});
            marker.GetTransform().SetLocalScale(Vec3(scale));
        }
    };
    // On an 8 m road the planes cycle through x = -2, 2 and 0.
    const float lane = roadWidth / 4;
    markers("Spawn Planes", "SpawnPlane", spawnPlaneSpacing, {-lane, lane, 0}, 1, false);
    // An area's x scale is its diameter: the width of the pavement it sits on.
    const float pavement = roadWidth * 0.5f + pavementWidth * 0.5f;
    markers("Spawn Areas", "SpawnArea", spawnAreaSpacing, {-pavement, pavement}, pavementWidth, true);
}

void StreetLayout::BuildRespawnPoints() {
    respawnPoints.clear();
    if (respawnSpacing <= 0) return;
    Transform& parent = respawnPointsParent ? *respawnPointsParent
                                            : GetRuntime().CreateObject("Respawn Points", &GetTransform()).GetTransform();
    int n = 0;
    // With the default numbers the points stand at 2, 22 and so on up to 142, eight in all; the
    // last metre of the street stays free.
    for (float z = respawnStart; z < length - 1; z += respawnSpacing) {
        SceneObject& point = GetRuntime().CreateObject("Respawn " + std::to_string(++n), &parent);
        // Set in world space from the street's transform, because the parent may be another object
        // with a position and rotation of its own.
        point.GetTransform().SetPosition(GetTransform().TransformPoint({0, 0, z}));
        point.GetTransform().SetRotation(GetTransform().Rotation());
        respawnPoints.emplace_back(&point.GetTransform());
    }
}

} // namespace lurch::game::scene
