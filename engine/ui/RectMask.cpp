/*
 * The mask has no saved settings, so nothing is registered for reflection.
 */
#include "engine/ui/RectMask.h"

namespace lurch::engine::ui {

void RectMask::Describe(core::TypeBuilder<RectMask>&) {}

} // namespace lurch::engine::ui
