#include "game/ui/BeginGameCountDown.h"

#include <utility>

#include "game/race/GameManager.h"

namespace lurch::game::ui {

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
