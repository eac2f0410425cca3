#pragma once
// The two one-time tutorials, which freeze the race until they go. The tap-to-run one asks for
// a touch on the stick: once its panel has come to rest the thumb touches the stick and lifts
// (no drag, so the runner is not steered by it). The slow-down one hides the stick, lets go of
// it for the player and goes by itself: the thumb stays off the glass until it has gone.
#include <string>

#include "app/autoplay/Situation.h"
#include "app/autoplay/Tapper.h"
#include "engine/core/Ref.h"

namespace lurch::game::entities::joystick {
class Joystick;
}

namespace lurch::app::autoplay {

class TutorialScreen final : public Situation {
public:
    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) override;
    void Leave() override { tapper.Leave(); }
    std::string Describe() const override;

private:
    enum class Kind { TapToRun, SlowDown };

    Kind kind = Kind::TapToRun;
    engine::core::Ref<game::entities::joystick::Joystick> stick; // this frame's, from Recognise
    Tapper tapper;
};

} // namespace lurch::app::autoplay
