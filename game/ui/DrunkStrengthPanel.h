#pragma once
// The strength bar at the top of the race screen. It fills as the runner's run-swerve clock
// nears its limit; once the clock is past it, the face icon beside the bar starts to pulse.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "game/character/Player.h"

namespace lurch::game::ui {

class RectTransformLerp;
class UIPulsation;

class DrunkStrengthPanel final : public engine::core::Component {
    LURCH_TYPE(DrunkStrengthPanel)
public:
    engine::core::Ref<character::Player> player;
    engine::core::Ref<RectTransformLerp> rect;
    engine::core::Ref<engine::ui::Image> fill; // a filled image: the bar
    engine::core::Ref<UIPulsation> greenFacePulsation;
    float fillValue = 0;
    float fillValueLerped = 0; // smoothed, kept for the scene; not drawn
    float lerpSpeed = 1;
    bool doPulsation = false;
    float pulsationAmplitude = 0.1f;
    float walkSwerve = 0; // ratios of the last frame
    float runSwerve = 0;

    void Show();
    void Hide();

    void Update() override;
};

} // namespace lurch::game::ui
