#pragma once
// The one show/hide motion of every screen and panel: slides a UI element from one reference
// layout to another along an easing curve, in real time so menus move in a frozen game. At
// most one motion runs; a request in the other direction takes over from the start layout of
// the new motion. The started and ended events let screens hang their follow-up steps on it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace lurch::game::ui {

class RectTransformLerp final : public engine::core::Component {
    LURCH_TYPE(RectTransformLerp)
public:
    // A further hidden layout with its own duration.
    struct AdditionalPosition {
        engine::core::Ref<engine::ui::RectTransform> position;
        float time = 1;
    };
    // A panel and one of its layouts, as scenes list them; only a label, no code reads it.
    struct AnimationRect {
        engine::core::Ref<RectTransformLerp> rect;
        std::int32_t positionIndex = 0;
        std::string name() const;
    };

    engine::core::Ref<engine::ui::RectTransform> rectTransform;
    engine::core::Ref<engine::ui::RectTransform> showPos;
    engine::core::Ref<engine::ui::RectTransform> hidePos;
    std::vector<AdditionalPosition> additionalPositions;
    engine::animation::Curve showCurve = engine::animation::Curve::Linear(0, 0, 1, 1);
    engine::animation::Curve hideCurve = engine::animation::Curve::Linear(0, 0, 1, 1);
    float showTime = 1;
    float hideTime = 1;
    engine::core::Event<> onShowLerpStarted;
    engine::core::Event<> onHideLerpStarted;
    engine::core::Event<> onShowLerpEnded;
    engine::core::Event<> onHideLerpEnded;
    bool activateObjectIfDisabled = true;
    bool lerpScale = false;
    std::int32_t editor_Idx = -1; // the hidden layout of the instant jumps; -1: hidePos
    bool hide = false;            // hidden or on the way there; must match the starting layout

    void Show();
    void Hide();
    // From / to additionalPositions[additionalPositionIdx], over that entry's time.
    void Show(int additionalPositionIdx);
    void Hide(int additionalPositionIdx);
    // Instant jumps, without events.
    void editor_Show();
    void editor_Hide();

    bool IsMoving() const;
    float LastBlend() const { return t; }

    static void InvokeEvent(const engine::core::Event<>& e);
    // Sets target's layout to the blend of a's and b's at t (clamped to 0..1).
    static void Lerp(engine::ui::RectTransform& target, const engine::ui::RectTransform& a,
                     const engine::ui::RectTransform& b, float t, bool lerpScale);

private:
    void Start(bool toHidden, engine::ui::RectTransform* from, engine::ui::RectTransform* to, float duration);
    engine::core::Coroutine Motion(engine::core::Ref<engine::ui::RectTransform> from,
                                   engine::core::Ref<engine::ui::RectTransform> to, float duration, bool toHidden);
    engine::ui::RectTransform* EditorHiddenLayout() const;

    engine::core::CoroutineId lerpSequence = 0;
    float timer = 0;
    float t = 0;
};

void Describe(engine::core::TypeBuilder<RectTransformLerp::AdditionalPosition>& type);
void Describe(engine::core::TypeBuilder<RectTransformLerp::AnimationRect>& type);

} // namespace lurch::game::ui
