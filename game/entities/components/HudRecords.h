/*
 * Holds plain HUD data without behaviour: references to UI elements, the frame counter's state and
 * the label's looks, plus the Describe overloads that expose them.
 */
#pragma once
// Records of the in-race HUD: UI elements, the frame-rate counter and the "wasted" label.
#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Lurchway::Components {

struct RectTransformComponent {
    lurch::engine::core::Ref<lurch::engine::ui::RectTransform> rectTransform;
};

struct UITextComponent {
    lurch::engine::core::Ref<lurch::engine::ui::Text> textMesh;
};

// Everything starts at zero, the interval included, so a useful interval has to be set from
// outside.
struct FPSCounterComponent {
    float UpdateInterval = 0; // seconds
    float _framesAccumulated = 0;
    float _framesDrawnInTheInterval = 0;
    float _timeLeft = 0; // seconds
    int _currentFPS = 0;
};

// Filled by WastedLabelComponentRegistrator::Awake, which copies these six fields one by one.
struct WastedLabelComponent {
    bool show = false;
    float interpolate = 0;
    lurch::engine::core::Vec3 showScale{0.0f};
    // Has no initializer here, unlike the scales, so it starts as Color's own default.
    lurch::engine::core::Color showColor;
    lurch::engine::core::Vec3 hideScale{0.0f};
    lurch::engine::core::Color hideColor;
};

void Describe(lurch::engine::core::TypeBuilder<RectTransformComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<UITextComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<FPSCounterComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<WastedLabelComponent>& type);

} // namespace Lurchway::Components
