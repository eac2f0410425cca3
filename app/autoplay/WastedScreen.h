#pragma once
// The wasted screen after a knock-out: once its panel has come to rest, the thumb taps the
// respawn button (the one wired to the view's watch-button action) and the race goes on.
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
    std::string Describe() const override { return "the wasted screen: tapping respawn"; }

private:
    engine::core::Ref<engine::ui::Button> respawn; // this frame's, from Recognise
    Tapper tapper;
};

} // namespace lurch::app::autoplay
