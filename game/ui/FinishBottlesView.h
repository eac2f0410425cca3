#pragma once
// The last screen of a race: the place taken, zero to three bottles revealed one by one with a
// sound, and three ways on: the level list, the same level again, or the next level. A button
// records what the reloaded root scene must do first, and once the view is hidden the root
// scene is reloaded.
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lurch::game::race {
class GameManager;
}
namespace lurch::game::hazards {
class BumbScript;
}

namespace lurch::game::ui {

class RectTransformLerp;

class FinishBottlesView final : public engine::core::Component {
    LURCH_TYPE(FinishBottlesView)
public:
    static constexpr const char* LEVEL_FAILED_TEXT = "level\nfailed";

    std::vector<engine::core::Ref<RectTransformLerp>> rects;
    engine::core::Ref<RectTransformLerp> tapToContinue; // moved by the scene, not by this view
    engine::core::Ref<race::GameManager> gameManager;
    engine::core::Ref<engine::ui::Text> playerPlaceText;
    engine::core::Ref<hazards::BumbScript> bottleBump_01;
    engine::core::Ref<hazards::BumbScript> bottleBump_02;
    engine::core::Ref<hazards::BumbScript> bottleBump_03;
    engine::core::Ref<engine::ui::Image> bottleImg_01; // unearned look from the scene; earned: white
    engine::core::Ref<engine::ui::Image> bottleImg_02;
    engine::core::Ref<engine::ui::Image> bottleImg_03;
    engine::core::Ref<engine::audio::AudioSource> audioSource;
    engine::audio::AudioClipRef noBottlesClip;
    engine::audio::AudioClipRef bottleClip;
    engine::core::Ref<engine::ui::Text> levelCompletedLabel;
    engine::core::Color levelCompletedLabelColor; // held for the scene
    engine::core::Color levelFailedLabelColor;
    engine::core::Ref<engine::ui::CanvasGroup> toMainMenuButtonCanvasGroup;
    engine::core::Ref<engine::ui::CanvasGroup> restartLevelButtonCanvasGroup;
    engine::core::Ref<engine::ui::CanvasGroup> nextLevelButtonCanvasGroup;
    int nextLevelId = 0;

    void Show();
    // After the view has been shown: the bottles of the place, one by one.
    void OnShow();
    void NextLevelButtonClicked();
    void RestartLevelButtonClicked();
    void ToMainMenuButtonClicked();
    void Hide();
    // After a button hid the view: reload the root scene.
    void OnHide();
    void PlayBottleSound();
    void PlayNoBottlesSound();
    void AnimationFinished();

private:
    int PlayerPlace() const;
    engine::core::Coroutine BottleSequence(int place);
    void AwardBottle(int k);
    void DisableAllButtons();
    static void DisableButton(engine::ui::CanvasGroup* group);
};

} // namespace lurch::game::ui
