#pragma once
// The opening billboard: a picture in the street that sits on a followed point, always faces
// the camera, grows in along a curve, stays two seconds and shrinks away along the same curve
// played backwards. Counts game time.
#include "engine/animation/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace lurch::game::ui {

class BeginGameCloudBeerSprite final : public engine::core::Component {
    LURCH_TYPE(BeginGameCloudBeerSprite)
public:
    engine::core::Ref<engine::core::Transform> mainCamera;
    engine::core::Ref<engine::core::Transform> follow;
    engine::core::Vec3 showScale{1.0f};
    engine::core::Vec3 hideScale{0.0f};
    engine::animation::Curve animationCurve = engine::animation::Curve::Linear(0, 0, 1, 1);
    float t = 0;
    float time = 0;
    bool show = false; // kept for the scenes that carry it
    float showTime = 0.5f;
    float hideTime = 0.5f;

    static constexpr float STAY_TIME = 2;

    // Restarts the whole sequence from the grow phase.
    void Show();
    bool IsShowing() const;

    void LateUpdate() override;

private:
    engine::core::Coroutine ShowSequence();
    void ApplyCurve(float fraction);

    engine::core::CoroutineId showCo = 0;
};

} // namespace lurch::game::ui
