/*
 * Hands the transform chosen in the scene to the object's entity, once, on waking.
 */
#include "game/entities/FinishRotateTargetRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/SceneRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::FinishRotateTarget;

void FinishRotateTargetRegistrator::Describe(engine::core::TypeBuilder<FinishRotateTargetRegistrator>& type) {
    type.Field("target", &FinishRotateTargetRegistrator::target);
}

void FinishRotateTargetRegistrator::Awake() {
    // An unset target is recorded too, so having the record does not prove there is a transform to
    // turn to.
    if (FinishRotateTarget* record = Registration::AddTo<FinishRotateTarget>(*this)) record->target = target;
}

} // namespace lurch::game::entities
