/*
 * Describes the label's settings and copies them into its record at Awake. The fields have the
 * same names on both sides, so a new one must be added to both classes, both Describe functions
 * and the copy below.
 */
#include "game/entities/WastedLabelComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/HudRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::WastedLabelComponent;

void WastedLabelComponentRegistrator::Describe(engine::core::TypeBuilder<WastedLabelComponentRegistrator>& type) {
    using R = WastedLabelComponentRegistrator;
    type.Field("show", &R::show)
        .Field("interpolate", &R::interpolate)
        .Field("showScale", &R::showScale)
        .Field("showColor", &R::showColor)
        .Field("hideScale", &R::hideScale)
        .Field("hideColor", &R::hideColor);
}

void WastedLabelComponentRegistrator::Awake() {
    WastedLabelComponent* label = Registration::AddTo<WastedLabelComponent>(*this);
    // Without a record there is nothing to fill, and the assignments below would dereference null.
    if (!label) return;
    label->show = show;
    label->interpolate = interpolate;
    label->showScale = showScale;
    label->showColor = showColor;
    label->hideScale = hideScale;
    label->hideColor = hideColor;
}

} // namespace lurch::game::entities
