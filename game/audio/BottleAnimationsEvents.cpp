/*
 * Forwards two named events to the FinishBottlesView that the scene has wired in, and drops them
 * when that reference is empty. It keeps no state; Describe publishes both methods by name, so the
 * animation data depends on those names.
 */
#include "game/audio/BottleAnimationsEvents.h"

#include "game/ui/FinishBottlesView.h"

namespace lurch::game::audio {

void BottleAnimationsEvents::Describe(engine::core::TypeBuilder<BottleAnimationsEvents>& type) {
    type.Field("finishBottlesView", &BottleAnimationsEvents::finishBottlesView)
        .Method("PlayBottleSound", &BottleAnimationsEvents::PlayBottleSound)
        .Method("AnimationFinished", &BottleAnimationsEvents::AnimationFinished);
}

void BottleAnimationsEvents::PlayBottleSound() {
    if (ui::FinishBottlesView* view = finishBottlesView.Get()) view->PlayBottleSound();
}

void BottleAnimationsEvents::AnimationFinished() {
    if (ui::FinishBottlesView* view = finishBottlesView.Get()) view->AnimationFinished();
}

} // namespace lurch::game::audio
