#pragma once
// How long the run swerve clock fills (swerveTime) and how fast a full clock drains back to zero
// (restoreTime), in seconds, for one level.
#include "engine/core/Reflect.h"

namespace lurch::game::tuning {

struct SwerveRestore {
    float swerveTime = 0;
    float restoreTime = 0;

    bool operator==(const SwerveRestore&) const = default;
};

void Describe(engine::core::TypeBuilder<SwerveRestore>& type);

} // namespace lurch::game::tuning
