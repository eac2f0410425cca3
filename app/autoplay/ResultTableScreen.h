#pragma once
// The result table at the end of a race: once its panels have come to rest, the thumb taps the
// button that dismisses it (the one wired to the table's Hide); the bottles view follows. The
// double-reward button is left alone.
#include <string>

#include "app/autoplay/Situation.h"
#include "app/autoplay/Tapper.h"
#include "engine/core/Ref.h"

namespace lurch::engine::ui {
class Button;
}

namespace lurch::app::autoplay {

class ResultTableScreen final : public Situation {
public:
    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) override;
    void Leave() override { tapper.Leave(); }
    std::string Describe() const override { return "the result table: tapping continue"; }

private:
    engine::core::Ref<engine::ui::Button> dismiss; // this frame's, from Recognise
    Tapper tapper;
};

} // namespace lurch::app::autoplay
