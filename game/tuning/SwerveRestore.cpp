/*
 * Registers both times under their member names, so reflection can reach them.
 */
#include "game/tuning/SwerveRestore.h"

namespace lurch::game::tuning {

void Describe(engine::core::TypeBuilder<SwerveRestore>& type) {
    type.Field("swerveTime", &SwerveRestore::swerveTime).Field("restoreTime", &SwerveRestore::restoreTime);
}

} // namespace lurch::game::tuning
