/*
 * Adds one tag each through Registration::AddTo, with the tag type as the template argument and
 * the registrator itself as the place to add it. The tags carry no values taken from the
 * registrator, so the result of AddTo is not looked at and each Describe body is empty: there is
 * no field to expose.
 */
#include "game/entities/TagRegistrators.h"

#include "game/entities/Registration.h"
#include "game/entities/components/Tags.h"

namespace lurch::game::entities {

using namespace Lurchway::Components;
using engine::core::TypeBuilder;

void CanKnockbackRegistrator::Describe(TypeBuilder<CanKnockbackRegistrator>&) {}
void CanKnockbackRegistrator::Awake() { Registration::AddTo<CanKnockback>(*this); }

// Only Describe is defined, since the class declares no Awake; a definition here would need that
// override in the header first.
void ChickenRegistrator::Describe(TypeBuilder<ChickenRegistrator>&) {}

void DrunkardTagRegistrator::Describe(TypeBuilder<DrunkardTagRegistrator>&) {}
void DrunkardTagRegistrator::Awake() { Registration::AddTo<DrunkardTag>(*this); }

void EnterToIdleStateRegistrator::Describe(TypeBuilder<EnterToIdleStateRegistrator>&) {}
// The request is added once, when this registrator awakes, and is not raised again from here.
void EnterToIdleStateRegistrator::Awake() { Registration::AddTo<EnterToIdleState>(*this); }

void FPSCounterTagRegistrator::Describe(TypeBuilder<FPSCounterTagRegistrator>&) {}
void FPSCounterTagRegistrator::Awake() { Registration::AddTo<FPSCounterTag>(*this); }

void MainCameraTagRegistrator::Describe(TypeBuilder<MainCameraTagRegistrator>&) {}
void MainCameraTagRegistrator::Awake() { Registration::AddTo<MainCameraTag>(*this); }

void PlayerTagRegistrator::Describe(TypeBuilder<PlayerTagRegistrator>&) {}
void PlayerTagRegistrator::Awake() { Registration::AddTo<PlayerTag>(*this); }

void UIEventsReceiverComponentRegistrator::Describe(TypeBuilder<UIEventsReceiverComponentRegistrator>&) {}
void UIEventsReceiverComponentRegistrator::Awake() { Registration::AddTo<UIEventsReceiverComponent>(*this); }

} // namespace lurch::game::entities
