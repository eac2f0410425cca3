#pragma once
// Shows a car's warning sign only while the car bears down on the player: it is driving, the
// player is within `sideDistance` of its lane, and the spot on the lane nearest him lies
// ahead of the car, at most `aheadDistance` on, or at most `behindDistance` behind (its tail
// is still passing him). A warning that stays up all the time would warn of nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace lurch::game::hazards {

class Transport;

class ApproachCue final : public engine::core::Component {
    LURCH_TYPE(ApproachCue)
public:
    engine::core::Ref<Transport> transport;
    engine::core::Ref<engine::core::SceneObject> icon; // shown and hidden
    float aheadDistance = 30; // m
    float sideDistance = 14;  // m
    float behindDistance = 2; // m

    void Start() override;
    void Update() override;

    // Whether a car at `car` heading along `heading` bears down on a runner at `runner`, by the
    // distances of this cue (heights do not count).
    bool Approaches(const engine::core::Vec3& car, const engine::core::Vec3& heading,
                    const engine::core::Vec3& runner) const;

private:
    void Refresh();
};

} // namespace lurch::game::hazards
