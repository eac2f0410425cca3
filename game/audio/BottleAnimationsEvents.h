#pragma once
// On the animated bottle group of the finish screen: the bottle animations' events reach the
// bottles view through here.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::ui {
class FinishBottlesView;
}

namespace lurch::game::audio {

class BottleAnimationsEvents final : public engine::core::Component {
    LURCH_TYPE(BottleAnimationsEvents)
public:
    engine::core::Ref<ui::FinishBottlesView> finishBottlesView;

    void PlayBottleSound();
    void AnimationFinished();

    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::audio
