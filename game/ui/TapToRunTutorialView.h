#pragma once
// The first tutorial, shown once per device during the first countdown: it freezes the game
// and asks for a touch on the stick. The first touch once it is fully shown, or two seconds of
// real time, hides it; the game runs again when its panels have gone (OnHide).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::ui {

class RectTransformLerp;
class UIPulsation;

class TapToRunTutorialView final : public engine::core::Component {
    LURCH_TYPE(TapToRunTutorialView)
public:
    std::vector<engine::core::Ref<RectTransformLerp>> rects;
    engine::core::Ref<UIPulsation> tapToRunLabelPulsation;
    bool show = false; // fully shown and waiting
    float timer = 0;   // real seconds shown

    static constexpr float SHOW_LIMIT = 2;

    void Show();
    void OnShow();
    void OnJoystickPointerDown();
    void Hide();
    void OnHide();

    void Update() override;
};

} // namespace lurch::game::ui
