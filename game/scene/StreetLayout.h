#pragma once
// Lays out a straight street from a few numbers when its scene wakes, so a location is a short
// file: asphalt with lane dashes and crossings, raised pavements with kerbs, a row of facades
// on each side (copies of `houseTemplate` in the palette's colours), lamp posts and trees for
// rhythm, walls across both ends, and respawn points down the middle. The street runs along
// the object's local +Z from 0 to `length`, centred on x = 0. With `sideStreetWidth` set, a
// side street leaves both sides at every crossing, so the traffic drives out of a road
// rather than out of a house front.
//
// Everything walkable (asphalt, pavements) collides on `groundLayer` and feeds the navigation
// mesh; facades and end walls collide on `wallLayer`, so the camera can be told to stay in
// front of them and nobody walks out of the street (a side street is closed by a far facade).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Transform.h"

namespace lurch::game::scene {

class StreetLayout final : public engine::core::Component {
    LURCH_TYPE(StreetLayout)
public:
    float length = 160;
    float roadWidth = 8;
    float pavementWidth = 3;
    float kerbHeight = 0.15f;
    float wallHeight = 4;
    int groundLayer = 0;
    int wallLayer = 3;
    engine::core::TemplateRef houseTemplate;  // 8 m wide, front on its local -Z; none: plain blocks
    float houseSpacing = 8.6f;
    std::vector<engine::core::Color> facadeColors;
    engine::core::TemplateRef lampTemplate;
    engine::core::TemplateRef treeTemplate;
    float propSpacing = 18;
    std::vector<float> crossings;            // zebra crossings, metres along the street
    // The house-free width at each crossing, between the corner houses; 0: the facades run
    // unbroken. The side road between its two narrow pavements is this width less one
    // pavement width; it reaches out to `sideStreetLength` from the centre line, where a
    // facade across it closes the view. Lanes of cars crossing the street must end inside it.
    float sideStreetWidth = 0;
    float sideStreetLength = 25;
    float respawnSpacing = 20;               // respawn points from `respawnStart` on; 0: none
    float respawnStart = 2;
    // Where the respawn points go (a RespawnPoints list reads its children); none: a child
    // "Respawn Points" of the street.
    engine::core::Ref<engine::core::Transform> respawnPointsParent;
    // Markers for the hazards: planes on the road (tag "SpawnPlane") in three lanes, every
    // `spawnPlaneSpacing` metres between `spawnStart` and `length - spawnEndMargin`, and areas
    // on the pavements (tag "SpawnArea", scaled to the pavement's width) every
    // `spawnAreaSpacing`; 0: none.
    float spawnPlaneSpacing = 0;
    float spawnAreaSpacing = 0;
    float spawnStart = 20;
    float spawnEndMargin = 20;
    // The planes keep this far along the street from every respawn point, so nobody gets up
    // on a barrier, and this far beyond the road across every crossing, so the cars find
    // their lane clear; a plane that would fall there moves on past it.
    float spawnClearance = 3.5f;
    // Night: this share of the windows glows warm.
    float litWindows = 0;
    engine::core::Color asphaltColor{0.23f, 0.24f, 0.27f, 1};
    engine::core::Color pavementColor{0.79f, 0.76f, 0.71f, 1};
    engine::core::Color kerbColor{0.62f, 0.60f, 0.57f, 1};
    engine::core::Color markingColor{0.95f, 0.94f, 0.90f, 1};
    engine::core::Color wallColor{0.62f, 0.38f, 0.30f, 1};

    void Awake() override;

    // Along the street, start first; filled when the scene wakes.
    const std::vector<engine::core::Ref<engine::core::Transform>>& RespawnPoints() const { return respawnPoints; }
    // Half the distance between the facades.
    float HalfWidth() const { return roadWidth * 0.5f + pavementWidth; }
    bool HasSideStreets() const { return sideStreetWidth > 0 && !crossings.empty(); }
    // Across the side road between its kerbs.
    float SideRoadWidth() const { return sideStreetWidth - 2 * SidePavementWidth(); }

private:
    struct Span {
        float from, to;
    };
    // The stretches along the street left when `gap` metres are cut out round each crossing
    // (all of it for no gap).
    std::vector<Span> Spans(float gap) const;
    float SidePavementWidth() const;
    // Moves a spot off the side roads by at least `margin`.
    float OffSideRoads(float z, float margin) const;
    // The first spot from `z` on, up the street, that is `spawnClearance` clear of the respawn
    // points and the crossings.
    float ClearOfRespawnsAndCrossings(float z) const;

    void BuildGround(engine::core::Transform& scenery);
    void BuildMarkings(engine::core::Transform& scenery);
    void BuildFacades(engine::core::Transform& scenery);
    // Houses with their fronts on the line from `start` along `along` for `run` metres, facing
    // away from `inward`. `flush`: as many as fit, narrowed or widened a little to fill the
    // run exactly; else one every `houseSpacing` from the start, the last one overhanging.
    void BuildHouseRow(engine::core::Transform& parent, const std::string& name, int& number, const engine::core::Vec3& start,
                       const engine::core::Vec3& along, const engine::core::Vec3& inward, float run, bool flush);
    void BuildSideStreets(engine::core::Transform& scenery);
    void BuildSideStreet(engine::core::Transform& scenery, int index, float crossing, int side);
    void BuildProps(engine::core::Transform& scenery);
    void BuildRespawnPoints();
    void BuildSpawnMarkers();
    void LightWindows(engine::core::SceneObject& house, int index) const;

    std::vector<engine::core::Ref<engine::core::Transform>> respawnPoints;
    int facadeColour = 0; // the next house's entry of `facadeColors`
};

} // namespace lurch::game::scene
