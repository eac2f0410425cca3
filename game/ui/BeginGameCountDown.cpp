/*
 * Passes countdown calls on to their receivers: text to the label, the tutorial request to the
 * GameManager and the end to the listeners of onFinished. Separately, LateUpdate tones down the
 * scale when reduced flashing is on. A missing label or manager makes its call do nothing.
 */
#include "game/ui/BeginGameCountDown.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/race/GameManager.h"
#include "game/settings/Comfort.h"

namespace lurch::game::ui {

void BeginGameCountDown::LateUpdate() {
    if (!settings::Comfort::ReduceFlashing()) return;
    engine::core::Transform& transform = GetTransform();
    engine::core::Vec3 scale = transform.LocalScale();
    const float share = settings::Comfort::REDUCED_FLASH_SHARE;
    // Only x and y are changed, and only the part above 1. With a share of 0.25, for example, 1.4
    // would become 1.1. A scale that is not written anew before the next frame is reduced again,
    // to 1.025.
    for (int axis = 0; axis < 2; ++axis)
        if (scale[axis] > 1) scale[axis] = 1 + (scale[axis] - 1) * share;
    transform.SetLocalScale(scale);
}

void BeginGameCountDown::SetText(std::string text) {
    if (countdownText) countdownText->text = std::move(text);
}

// The race controller decides whether the tutorial was shown on this device already.
void BeginGameCountDown::ShowTapToRunTutorialView() {
    if (race::GameManager* manager = race::GameManager::Instance()) manager->ShowTapToRunTutorialView();
}

void BeginGameCountDown::Finished() { onFinished.Invoke(); }

void BeginGameCountDown::Describe(engine::core::TypeBuilder<BeginGameCountDown>& t) {
    t.Field("countdownText", &BeginGameCountDown::countdownText)
        .Field("animator", &BeginGameCountDown::animator)
        .Field("onFinished", &BeginGameCountDown::onFinished)
        .Method("SetText", &BeginGameCountDown::SetText)
        .Method("ShowTapToRunTutorialView", &BeginGameCountDown::ShowTapToRunTutorialView)
        .Method("Finished", &BeginGameCountDown::Finished);
}

} // namespace lurch::game::ui
