#pragma once
// The bottles view that closes a race: once its panels have come to rest, the thumb taps the
// next-level button, or, while that one is greyed out (not interactable), the restart button.
// Either reloads the root scene with the choice.
#include <string>

#include "app/autoplay/Situation.h"
#include "app/autoplay/Tapper.h"
#include "engine/core/Ref.h"

namespace lurch::engine::ui {
class Button;
}

namespace lurch::app::autoplay {

class BottlesScreen final : public Situation {
public:
    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) override;
    void Leave() override { tapper.Leave(); }
    std::string Describe() const override { return "the bottles: tapping the next level, or restart"; }

private:
    engine::core::Ref<engine::ui::Button> choice; // this frame's, from Recognise
    Tapper tapper;
};

} // namespace lurch::app::autoplay
