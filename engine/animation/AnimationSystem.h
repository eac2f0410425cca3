#pragma once
// The animation of one runtime: in FrameStage::Animate it evaluates every enabled animator
// (root motion included), then advances every clip player, then raises `evaluated`, where
// whatever follows the animated pose (the ragdoll) takes its targets. Made on first use;
// lives as long as its runtime.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::animation {

class Animator;
class ClipPlayer;

class AnimationSystem {
public:
    static AnimationSystem& For(core::Runtime& runtime);
    static AnimationSystem* Find(const core::Runtime& runtime);

    explicit AnimationSystem(core::Runtime& runtime);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);

    // The Animate stage's work, with the frame's scaled and real frame times.
    void Run(float deltaTime, float unscaledDeltaTime);

    // After every animator and clip player of the frame.
    core::Event<> evaluated;

private:
    core::Runtime& runtime;
    std::vector<core::Ref<Animator>> animators;
    std::vector<core::Ref<ClipPlayer>> players;
};

} // namespace lurch::engine::animation
