#pragma once
// Holds a hazard's sign (game/hazards/CueIcons) square to the main camera, so it reads from
// any angle, and bobs it gently so the eye catches it. With `pointAlong` set, the sign is
// turned in the picture so its +X points the way that object faces: the chevron shows which
// way its car drives. Nearer the camera than `fullSizeDistance` it shrinks with the distance,
// so a hazard beside the camera is not hidden behind its own sign, and under `hideDistance` it
// is not drawn. Game time: a paused game holds the sign still.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace lurch::game::hazards {

class HazardCueIcon final : public engine::core::Component {
    LURCH_TYPE(HazardCueIcon)
public:
    float bobHeight = 0.12f; // m up and down from where it was placed
    float bobPeriod = 1.4f;  // s for one bob
    engine::core::Ref<engine::core::Transform> pointAlong;
    float fullSizeDistance = 8; // m from the camera
    float hideDistance = 2.5f;  // m

    void Start() override;
    void LateUpdate() override;

    // The turn about the view axis, in radians, that points a sign's +X along `direction` as
    // the camera with rotation `view` sees it; straight down when it runs along the view.
    static float ScreenAngle(const engine::core::Quat& view, const engine::core::Vec3& direction);

private:
    engine::core::Vec3 restPosition{0.0f}; // local
    engine::core::Vec3 restScale{1.0f};
    float phase = 0;
};

} // namespace lurch::game::hazards
