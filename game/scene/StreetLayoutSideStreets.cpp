// The side streets at the crossings: a road out to a far facade between two narrow pavements,
// lined by a house on each side behind the corner houses of the street.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshSource.h"
#include "game/scene/StreetLayout.h"
#include "game/scene/StreetLayoutBlocks.h"

namespace lurch::game::scene {

using engine::core::SceneObject;
using engine::core::Transform;
using engine::core::Vec3;

namespace {

constexpr float KERB_WIDTH = 0.2f;
constexpr float CROSSING_HALF_WIDTH = 1.5f; // the zebra stripes are 3 m long

} // namespace

std::vector<StreetLayout::Span> StreetLayout::Spans(float gap) const {
    std::vector<Span> cuts;
    if (gap > 0)
        for (float c : crossings) {
            const float from = std::max(0.0f, c - gap * 0.5f), to = std::min(length, c + gap * 0.5f);
            if (from < to) cuts.push_back({from, to});
        }
    std::sort(cuts.begin(), cuts.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::vector<Span> spans;
    float at = 0;
    for (const Span& cut : cuts) {
        if (cut.from > at) spans.push_back({at, cut.from});
        at = std::max(at, cut.to);
    }
    if (at < length) spans.push_back({at, length});
    return spans;
}

float StreetLayout::SidePavementWidth() const { return std::min(pavementWidth * 0.5f, sideStreetWidth * 0.25f); }

float StreetLayout::OffSideRoads(float z, float margin) const {
    if (!HasSideStreets()) return z;
    const float reach = SideRoadWidth() * 0.5f + margin;
    for (float c : crossings)
        if (std::abs(z - c) < reach) z = z >= c ? c + reach : c - reach;
    return z;
}

float StreetLayout::ClearOfRespawnsAndCrossings(float z) const {
    const float clearance = std::max(spawnClearance, 0.0f);
    std::vector<Span> keepOut;
    for (const auto& point : respawnPoints)
        if (point) {
            const float at = GetTransform().InverseTransformPoint(point->Position()).z;
            keepOut.push_back({at - clearance, at + clearance});
        }
    // Without side roads the cars still cross on the zebra stripes.
    const float road = std::max(HasSideStreets() ? SideRoadWidth() * 0.5f : 0.0f, CROSSING_HALF_WIDTH) + clearance;
    for (float c : crossings) keepOut.push_back({c - road, c + road});
    // Stepping past one stretch may land in the next: go on until none holds the spot.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Span& s : keepOut)
            if (z > s.from && z < s.to) {
                z = s.to;
                moved = true;
            }
    }
    return z;
}

void StreetLayout::BuildSideStreets(Transform& scenery) {
    if (!HasSideStreets()) return;
    int index = 0;
    for (float c : crossings) {
        ++index;
        if (c < 0 || c > length) continue;
        for (int side : {-1, 1}) BuildSideStreet(scenery, index, c, side);
    }
}

// Laid out across the street: x runs outwards on `side`, z is along the street from the crossing.
void StreetLayout::BuildSideStreet(Transform& scenery, int index, float crossing, int side) {
    const float s = float(side);
    const float half = roadWidth * 0.5f, front = HalfWidth(), back = front + HOUSE_DEPTH, end = sideStreetLength;
    const float width = sideStreetWidth, pavement = SidePavementWidth(), road = SideRoadWidth();
    const std::string name = "Side Street " + std::to_string(index) + (side < 0 ? " Left" : " Right");
    Transform& street = GetRuntime().CreateObject(name, &scenery).GetTransform();
    street.SetLocalPosition({0, 0, crossing});

    // The street's asphalt ends behind its houses; this goes on to the far facade, under the
    // side street's houses too, so no gap shows at their feet.
    StreetBlock(street, "Asphalt", {s * (back + end) * 0.5f, -0.5f, 0}, {end - back, 1, width + 2 * HOUSE_DEPTH}, asphaltColor,
                groundLayer);
    StreetBlock(street, "Asphalt End", {s * (end + HOUSE_DEPTH * 0.5f), -0.5f, 0}, {HOUSE_DEPTH, 1, width}, asphaltColor, -1);
    // The road crosses the line of the pavement, which was walkable: so is the road there.
    SceneObject& mouth = GetRuntime().CreateObject("Mouth", &street);
    mouth.GetTransform().SetLocalPosition({s * (half + pavementWidth * 0.5f), -0.5f, 0});
    mouth.AddComponent<engine::navigation::NavMeshSource>().size = {pavementWidth, 1, road};

    const float walk = end - pavement; // where the pavement across the far end begins
    for (int e : {-1, 1}) {
        const std::string edge = e < 0 ? " Near" : " Far";
        StreetBlock(street, "Pavement" + edge, {s * (front + walk) * 0.5f, kerbHeight * 0.5f, e * (width - pavement) * 0.5f},
                    {walk - front, kerbHeight, pavement}, pavementColor, groundLayer);
        // From the street's kerb round the corner to the far end.
        StreetBlock(street, "Kerb" + edge, {s * (half + walk) * 0.5f, kerbHeight * 0.5f + 0.005f, e * (road + KERB_WIDTH) * 0.5f},
                    {walk - half, kerbHeight + 0.01f, KERB_WIDTH}, kerbColor, -1);
        int number = 0;
        BuildHouseRow(street, "House Side" + edge + " ", number, {s * back, 0, e * width * 0.5f}, {s, 0, 0}, {0, 0, float(e)},
                      end - back, true);
        StreetCollider(street, "Wall" + edge, {s * (back + end) * 0.5f, wallHeight, e * (width + HOUSE_DEPTH) * 0.5f},
                       {end - back, 2 * wallHeight, HOUSE_DEPTH}, wallLayer);
    }
    StreetBlock(street, "Pavement End", {s * (end - pavement * 0.5f), kerbHeight * 0.5f, 0}, {pavement, kerbHeight, width},
                pavementColor, groundLayer);
    StreetBlock(street, "Kerb End", {s * (walk + KERB_WIDTH * 0.5f), kerbHeight * 0.5f + 0.005f, 0},
                {KERB_WIDTH, kerbHeight + 0.01f, road}, kerbColor, -1);
    // The facade across the far end closes the view and the way.
    int number = 0;
    BuildHouseRow(street, "House Side End ", number, {s * end, 0, -width * 0.5f}, {0, 0, 1}, {s, 0, 0}, width, true);
    StreetCollider(street, "Wall End", {s * (end + HOUSE_DEPTH * 0.5f), wallHeight, 0},
                   {HOUSE_DEPTH, 2 * wallHeight, width + 2 * HOUSE_DEPTH}, wallLayer);

    int dash = 0;
    for (float x = front + DASH_GAP; x + DASH_LENGTH < walk - 1; x += DASH_LENGTH + DASH_GAP)
        StreetBlock(street, "Dash " + std::to_string(++dash), {s * (x + DASH_LENGTH * 0.5f), 0.005f, 0},
                    {DASH_LENGTH, 0.01f, 0.16f}, markingColor, -1);
}

} // namespace lurch::game::scene
