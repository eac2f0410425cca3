/*
 * Registers the colour and the raycast flag for reflection, leaving out the tint.
 */
#include "engine/ui/Graphic.h"

namespace lurch::engine::ui {

void Graphic::Describe(core::TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace lurch::engine::ui
