/*
 * Registers the four binding members under the exact keys a scene file uses; renaming one breaks
 * existing scenes.
 */
#include "game/tuning/TuningBinding.h"

namespace lurch::game::tuning {

void Describe(engine::core::TypeBuilder<TuningBinding>& type) {
    type.Field("m_Target", &TuningBinding::m_Target)
        .Field("m_FieldPath", &TuningBinding::m_FieldPath)
        .Field("m_RSKeyName", &TuningBinding::m_RSKeyName)
        .Field("m_Type", &TuningBinding::m_Type);
}

} // namespace lurch::game::tuning
