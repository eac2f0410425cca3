#pragma once
// The full-screen picture that covers every scene load for `animationTime` seconds of game
// time. A location loaded behind it is held back until the picture has run its course, however
// fast the load was. It lives in the persistent set, once per run.
#include "engine/animation/Curve.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace lurch::game::race {

class LoadingScreen final : public engine::core::Component {
    LURCH_TYPE(LoadingScreen)
public:
    // The single instance, or null.
    static LoadingScreen* Instance();

    engine::core::Ref<engine::ui::CanvasGroup> canvasGroup; // 1 shown, 0 hidden
    engine::core::Ref<engine::ui::Image> pivo;              // filled by the curve
    engine::animation::Curve animationCurve;                // seconds -> fill amount
    engine::core::Ref<engine::audio::AudioSource> audioSource;
    float animationTime = 4;
    float timer = 0;
    bool play = false;

    // Shows the screen and starts its clock over, also while it runs.
    void Animate();
    // Hides the screen and lets the held-back location loads activate.
    void Finished();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace lurch::game::race
