/*
 * Lists the fields and the one method that reflection can reach by name; changing a string here
 * changes the name callers must use.
 */
#include "engine/render/PostProcessVolume.h"

namespace lurch::engine::render {

void PostProcessVolume::Describe(core::TypeBuilder<PostProcessVolume>& t) {
    t.Field("priority", &PostProcessVolume::priority)
        .Field("weight", &PostProcessVolume::weight)
        .Field("colorGrading", &PostProcessVolume::colorGrading)
        .Method("SetSaturation", &PostProcessVolume::SetSaturation);
}

} // namespace lurch::engine::render
