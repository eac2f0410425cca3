#pragma once
// "See what hit you": the last moments before the player's knock-out, played again in slow
// motion from a side camera that frames him and what hit him, then back to the wasted screen.
//
// While it plays the runtime is held (Runtime::SetHeld): the race does not move on, not even by
// a frame. It lays the recorded poses onto the runners' bones and the hazards, places the main
// camera, shows its overlay and hides the wasted screen's panels; at the end it puts every one
// of those back exactly as it found them and lets go, so the race carries on as if the replay
// had never been watched. A tap on the overlay ends it early.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/replay/KnockoutRecorder.h"
#include "game/replay/PoseTrack.h"
#include "game/replay/SideShot.h"

namespace lurch::game::race {
class GameManager;
}

namespace lurch::game::replay {

class KnockoutReplay final : public engine::core::Component {
    LURCH_TYPE(KnockoutReplay)
public:
    engine::core::Ref<KnockoutRecorder> recorder;
    engine::core::Ref<race::GameManager> gameManager; // its main camera and colour grading
    engine::core::Ref<engine::ui::CanvasGroup> overlay; // up while it plays; catches every tap
    std::vector<engine::core::Ref<engine::ui::CanvasGroup>> hiddenWhilePlaying;
    float duration = 3;          // real seconds, at most
    float slowMotion = 0.5f;     // recorded seconds shown per real second
    float beforeKnockout = 0.6f; // share of the shown span before the knock-out
    float saturation = 0;        // colour grading while it plays (the wasted screen drains it)
    std::uint32_t blockingLayers = 8; // walls the side camera stays in front of

    bool RunsWhileHeld() const override { return true; }
    // A knock-out of the player is on record.
    bool CanPlay() const;
    // From the wasted screen's button: the world is held from the next frame on.
    void Play();
    // From a tap on the overlay: the replay ends at its next frame.
    void Skip();
    bool IsPlaying() const { return phase != Phase::Idle; }

    // What the last replay shows: the span of recorded game time and the camera's stand.
    double SpanStart() const { return spanStart; }
    double SpanEnd() const { return spanEnd; }
    const SideShot& Shot() const { return shot; }
    // The recorded moment on screen now.
    double ShownTime() const { return shown; }

    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Starting, Playing };
    struct Kept {
        engine::core::Ref<engine::core::Transform> transform;
        engine::core::Transform::LocalPose pose;
    };
    struct KeptGroup {
        engine::core::Ref<engine::ui::CanvasGroup> group;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    void ChooseSpan(const KnockoutRecorder::Track& runner, double knockoutTime);
    void ChooseShot(const KnockoutRecorder::Track& runner, const KnockoutRecorder::Track* culprit);
    engine::core::Transform* CameraTransform() const;
    void Keep();
    void ShowAt(double time);
    void Release();

    Phase phase = Phase::Idle;
    bool skipRequested = false;
    double spanStart = 0, spanEnd = 0, shown = 0;
    double clock = 0; // real seconds into the replay
    SideShot shot;
    std::vector<Kept> kept;
    std::vector<KeptGroup> keptGroups;
    float keptSaturation = 0;
    bool gradingKept = false;
    std::vector<Pose> scratch;
};

} // namespace lurch::game::replay
