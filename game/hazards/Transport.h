#pragma once
// A car of the street's traffic. Play() sends it along its lane in the tuned drive time, with
// a fresh paint job; at the lane's end it parks at its manager and rejoins the manager's pool.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/TransportManager.h"

namespace lurch::game::hazards {

class Transport final : public engine::core::Component {
    LURCH_TYPE(Transport)
public:
    // One paint job: the materials the painted renderer draws with.
    struct Palette {
        std::vector<std::shared_ptr<engine::render::Material>> materials;
        static void Describe(engine::core::TypeBuilder<Palette>& type);
    };

    engine::core::Ref<TransportManager> transportManager; // its position is the parking spot
    TransportManager::TransportPath transportPath; // the lane of the current drive
    engine::core::Ref<engine::render::MeshRenderer> meshRenderer; // repainted at each start; none: keeps its look
    std::vector<Palette> palettes;
    bool play = false;
    float time = 2; // seconds from A to B; each start takes TIME_SPEED_CAR

    void Play();
    void Update() override;

private:
    float timer = 0; // driven so far
    float t = 0; // share of the lane covered
};

} // namespace lurch::game::hazards
