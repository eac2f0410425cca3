#pragma once
// The shared pulse of icons and labels: the element bobs along two curves and breathes along a
// third, each with its own phase speed, in real time so it keeps going in a frozen game. A
// follower copies a leader's phases with an offset, so a row of icons can ripple.
#include <cstdint>

#include "engine/animation/Curve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/EnumCodec.h"
#include "engine/ui/RectTransform.h"

namespace lurch::game::ui {

// Which screen size the offsets are measured in.
enum class AmplitudeType : std::int32_t { WidthAndHeight = 0, OnlyWidth = 1, OnlyHeight = 2 };

} // namespace lurch::game::ui

namespace lurch::engine::ui {
template <> struct EnumNames<game::ui::AmplitudeType> {
    static constexpr const char* TYPE = "amplitude type";
    static constexpr const char* NAMES[] = {"WidthAndHeight", "OnlyWidth", "OnlyHeight"};
};
} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<game::ui::AmplitudeType> : engine::ui::NamedEnumCodec<game::ui::AmplitudeType> {};
} // namespace lurch::engine::core

namespace lurch::game::ui {

class UIPulsation final : public engine::core::Component {
    LURCH_TYPE(UIPulsation)
public:
    engine::core::Ref<engine::ui::RectTransform> rectTransform;
    engine::core::Vec2 originalPos{0.0f}; // rest anchored position
    bool ignoreOriginalPos = false;       // only the scale pulses
    engine::animation::Curve animationCurveX;
    engine::animation::Curve animationCurveY;
    engine::animation::Curve scaleCurve;
    engine::core::Ref<UIPulsation> desync; // the leader to follow
    float desyncOffset = 0;
    float amplitudeX = 0.1f; // fractions of the screen size
    float amplitudeY = 0.1f;
    float amplitudeScale = 0.1f;
    AmplitudeType amplitudeType = AmplitudeType::WidthAndHeight;
    float timerX = 0; // phases 0..1
    float timerY = 0;
    float timerScale = 0;
    float speedX = 1; // cycles per second
    float speedY = 1;
    float speedScale = 1;
    bool setOriginalPosOnEnable = false;

    void SetAmplitudeScale(float value) { amplitudeScale = value; }
    float LastScale() const { return tmpScale; }

    void OnEnable() override;
    void Update() override;

    // Pixels per unit of amplitude on each axis for a screen of this size.
    static engine::core::Vec2 AmplitudeUnits(AmplitudeType type, engine::core::Vec2 screen);

private:
    engine::core::Vec2 ScreenSize() const;

    float tValueX = 0;
    float tValueY = 0;
    float tValueScale = 0;
    float tmpScale = 1;
};

} // namespace lurch::game::ui
