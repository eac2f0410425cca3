#pragma once
// The wasted screen after a knock-out: once its panel has come to rest, the thumb taps the
// respawn button (the one wired to the view's watch-button action) and the race goes on. A
// runner knocked out again and again within moments of getting up is stuck where he stands:
// then the thumb keeps off, the countdown runs out and the race is lost, as a player would
// give up, so a run of races goes on to the result table and the next try.
#include <string>

#include "app/autoplay/Situation.h"
#include "app/autoplay/Tapper.h"
#include "engine/core/Ref.h"

namespace lurch::engine::ui {
class Button;
}
namespace lurch::game::ui {
class WastedCountdownView;
}

namespace lurch::app::autoplay {

class WastedScreen final : public Situation {
public:
    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) override;
    void Leave() override { tapper.Leave(); }
    std::string Describe() const override {
        return givingUp ? "the wasted screen: giving up, the countdown runs out" : "the wasted screen: tapping respawn";
    }

    // From a respawn to the next wasted screen, which comes four seconds after the knock-out.
    static constexpr double QUICK_SECONDS = 10; // sooner counts as knocked out again at once
    static constexpr int QUICK_TO_GIVE_UP = 3;   // such knock-outs in a row

private:
    engine::core::Ref<engine::ui::Button> respawn; // this frame's, from Recognise
    Tapper tapper;
    double now = 0;                  // the runtime's real time, from Recognise
    double respawnedAt = -1;         // when the last respawn tap lifted
    int quickInARow = 0;
    bool seen = false;               // this screen was met already: its choice is made
    bool givingUp = false;
};

} // namespace lurch::app::autoplay
