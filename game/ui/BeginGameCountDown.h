#pragma once
// The on-screen start countdown. Its texts and timing live in a clip that calls back into it:
// SetText for each number, ShowTapToRunTutorialView at the moment the first tutorial may
// appear, and Finished at the end, which releases the race through onFinished.
#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

namespace lurch::game::ui {

class BeginGameCountDown final : public engine::core::Component {
    LURCH_TYPE(BeginGameCountDown)
public:
    engine::core::Ref<engine::ui::Text> countdownText;
    engine::core::Ref<engine::animation::ClipPlayer> animator; // the race controller plays it
    engine::core::Event<> onFinished;

    // With flashing reduced, the numbers' overshoot is mostly taken back out of the clip's pop.
    void LateUpdate() override;

    void SetText(std::string text);
    void ShowTapToRunTutorialView();
    void Finished();
};

} // namespace lurch::game::ui
