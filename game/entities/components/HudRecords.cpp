/*
 * Describes the HUD records for reflection, with one overload for each record type.
 */
#include "game/entities/components/HudRecords.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

using lurch::engine::core::TypeBuilder;

void Describe(TypeBuilder<RectTransformComponent>& type) {
    type.Field("rectTransform", &RectTransformComponent::rectTransform);
}

void Describe(TypeBuilder<UITextComponent>& type) { type.Field("textMesh", &UITextComponent::textMesh); }

void Describe(TypeBuilder<FPSCounterComponent>& type) {
    // The strings repeat the member names exactly, leading underscores included. The counter's
    // running values are listed along with UpdateInterval, its one setting.
    type.Field("UpdateInterval", &FPSCounterComponent::UpdateInterval)
        .Field("_framesAccumulated", &FPSCounterComponent::_framesAccumulated)
        .Field("_framesDrawnInTheInterval", &FPSCounterComponent::_framesDrawnInTheInterval)
        .Field("_timeLeft", &FPSCounterComponent::_timeLeft)
        .Field("_currentFPS", &FPSCounterComponent::_currentFPS);
}

void Describe(TypeBuilder<WastedLabelComponent>& type) {
    // The names and order match those in WastedLabelComponentRegistrator::Describe, so the label
    // reads the same before and after registration; a rename belongs in both.
    type.Field("show", &WastedLabelComponent::show)
        .Field("interpolate", &WastedLabelComponent::interpolate)
        .Field("showScale", &WastedLabelComponent::showScale)
        .Field("showColor", &WastedLabelComponent::showColor)
        .Field("hideScale", &WastedLabelComponent::hideScale)
        .Field("hideColor", &WastedLabelComponent::hideColor);
}

} // namespace Lurchway::Components
