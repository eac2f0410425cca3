#pragma once
// The second tutorial, shown once per device when the runner has run too long: it freezes the
// game and hides the stick, lets go of the stick for the player after two seconds and lets the
// drunk-strength bar drain in real time, then goes away after two more.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::character {
class Player;
}

namespace lurch::game::ui {

class RectTransformLerp;

class SlowDownTutorialView final : public engine::core::Component {
    LURCH_TYPE(SlowDownTutorialView)
public:
    engine::core::Ref<character::Player> player;
    std::vector<engine::core::Ref<RectTransformLerp>> rects;

    static constexpr float STEP_TIME = 2;

    void Show();
    void OnShow();
    void Hide();
    void OnHide();

private:
    engine::core::Coroutine TimerSequence();
};

} // namespace lurch::game::ui
