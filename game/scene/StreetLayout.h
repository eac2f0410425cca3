#pragma once
// Lays out a straight street from a few numbers when its scene wakes, so a location is a short
// file: asphalt with lane dashes and crossings, raised pavements with kerbs, a row of facades
// on each side (copies of `houseTemplate` in the palette's colours), lamp posts and trees for
// rhythm, walls across both ends, and respawn points down the middle. The street runs along
// the object's local +Z from 0 to `length`, centred on x = 0.
//
// Everything walkable (asphalt, pavements) collides on `groundLayer` and feeds the navigation
// mesh; facades and end walls collide on `wallLayer`, so the camera can be told to stay in
// front of them and nobody walks out of the street.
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

private:
    void BuildGround(engine::core::Transform& scenery);
    void BuildMarkings(engine::core::Transform& scenery);
    void BuildFacades(engine::core::Transform& scenery);
    void BuildProps(engine::core::Transform& scenery);
    void BuildRespawnPoints();
    void BuildSpawnMarkers();
    void LightWindows(engine::core::SceneObject& house, int index) const;

    std::vector<engine::core::Ref<engine::core::Transform>> respawnPoints;
};

} // namespace lurch::game::scene
