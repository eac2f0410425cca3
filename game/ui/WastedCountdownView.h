#pragma once
// The screen after a knock-out: a countdown in real time with a respawn button (the watch
// button) and a give-up button. A respawn puts the runner back on the street and the race goes
// on; a count that runs out, or giving up, ends the race with the result table. While a
// knock-out is on record, a third button plays it again (KnockoutReplay); the count waits for it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace lurch::game::race {
class GameManager;
}
namespace lurch::game::replay {
class KnockoutReplay;
}

namespace lurch::game::ui {

class RectTransformLerp;

class WastedCountdownView final : public engine::core::Component {
    LURCH_TYPE(WastedCountdownView)
public:
    std::vector<engine::core::Ref<RectTransformLerp>> rects;
    bool isShow = false;
    engine::core::Ref<race::GameManager> gameManager;
    float countdownTime = 0; // seconds; the scene sets it, at least 1
    float timer = 4;         // seconds left
    float clampedTimer = 0;  // what the text shows
    engine::core::Ref<engine::ui::Text> countdownText;
    bool countdownElapsed = false;
    bool watchButtonClicked = false;
    engine::core::Ref<replay::KnockoutReplay> knockoutReplay; // may be empty: no replay offered
    engine::core::Ref<engine::core::SceneObject> replayButton; // shown when there is one to play

    void Show();
    void Hide();
    void WatchButtonClicked();
    // Gives up: the next frame ends the countdown as if it had run out.
    void ExitButtonClicked();
    void CountdownElapsed();
    // "see what hit you"
    void SeeWhatHitYouClicked();

    void Update() override;
};

} // namespace lurch::game::ui
