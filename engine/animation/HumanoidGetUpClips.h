#pragma once
// Getting up off the street: a scramble from lying face down and one from lying on his back.
// Both drive the float "stand_up_process" at 1 for as long as they play, and call
// "OnRegainBalance_AnimEvent" on the model's components near their end.
//
// Where he lies at the start, in the model's frame with the hips over the model's origin:
//  - FaceDown: belly down, head towards +Z (forward), feet towards -Z;
//  - FaceUp: on his back, head towards -Z, feet towards +Z.
// He ends standing facing +Z: FaceDown a few centimetres ahead of where his hips lay, FaceUp
// about half a metre ahead, over where his feet were (the root motion carries him there).
#include <memory>

#include "engine/animation/AnimationClip.h"

namespace lurch::engine::animation {

class HumanoidGetUpClips {
public:
    static constexpr const char* STAND_UP_PROCESS = "stand_up_process";
    static constexpr const char* REGAIN_BALANCE_EVENT = "OnRegainBalance_AnimEvent";
    static constexpr float REGAIN_BALANCE_AT = 0.92f; // of the clip
    static constexpr float FACE_DOWN_LENGTH = 2.4f;
    static constexpr float FACE_UP_LENGTH = 2.6f;

    static std::shared_ptr<const AnimationClip> FaceDown();
    static std::shared_ptr<const AnimationClip> FaceUp();
};

} // namespace lurch::engine::animation
