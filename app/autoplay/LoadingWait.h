#pragma once
// The loading screen that covers a change of street: nothing under it is for tapping, so the
// thumb stays off the glass until the picture has gone.
#include <string>

#include "app/autoplay/Situation.h"

namespace lurch::app::autoplay {

class LoadingWait final : public Situation {
public:
    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb&, engine::ui::UiSystem&, double) override {}
    void Leave() override {}
    std::string Describe() const override { return "the loading screen: waiting, hands off"; }
};

} // namespace lurch::app::autoplay
