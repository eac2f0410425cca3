/*
 * Keeps the animators and clip players of one runtime in two lists and steps them from a single
 * stage hook. Components enter and leave through Add and Remove; Run then walks a copy of each
 * list, picks scaled or real time per component, and drops refs that went empty before it raises
 * the event.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::animation {

namespace {

// Compares by address, so a component added twice is still stepped once per frame.
template <class T> void AddOnce(std::vector<core::Ref<T>>& list, T& item) {
    for (auto& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T> void RemoveItem(std::vector<core::Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const core::Ref<T>& r) { return !r || r.Get() == &item; });
}

} // namespace

// Creates nothing, unlike For, so the result can be null.
AnimationSystem* AnimationSystem::Find(const core::Runtime& runtime) {
    return runtime.Services().Find<AnimationSystem>();
}

AnimationSystem& AnimationSystem::For(core::Runtime& runtime) {
    // The runtime owns the system and destroys it after every animator and its hook.
    return runtime.Services().GetOrAdd<AnimationSystem>([&] {
        auto system = std::make_unique<AnimationSystem>(runtime);
        runtime.AddStageHook(core::FrameStage::Animate, [s = system.get()] {
            const core::TimeState& time = s->runtime.GetTime();
            s->Run(float(time.deltaTime), float(time.unscaledDeltaTime));
        });
        return system;
    });
}

AnimationSystem::AnimationSystem(core::Runtime& r) : runtime(r) {}

void AnimationSystem::Add(Animator& animator) { AddOnce(animators, animator); }
void AnimationSystem::Remove(Animator& animator) { RemoveItem(animators, animator); }
void AnimationSystem::Add(ClipPlayer& player) { AddOnce(players, player); }
void AnimationSystem::Remove(ClipPlayer& player) { RemoveItem(players, player); }

void AnimationSystem::Run(float deltaTime, float unscaledDeltaTime) {
    // Work on copies: an event or a hook may enable, disable or create animators.
    const std::vector<core::Ref<Animator>> animatorsNow = animators;
    // Asked again for each item, because an earlier animator's callback may have disabled or
    // destroyed this one since the copy was made.
    for (const auto& a : animatorsNow)
        if (Animator* animator = a.Get(); animator && animator->IsActiveAndEnabled())
            animator->Evaluate(animator->unscaledTime ? unscaledDeltaTime : deltaTime);
    // Copied after the animators ran, so a clip player that one of their events enabled still
    // advances in this frame.
    const std::vector<core::Ref<ClipPlayer>> playersNow = players;
    for (const auto& p : playersNow)
        if (ClipPlayer* player = p.Get(); player && player->IsActiveAndEnabled())
            player->Advance(player->unscaledTime ? unscaledDeltaTime : deltaTime);
    std::erase_if(animators, [](const core::Ref<Animator>& r) { return !r; });
    std::erase_if(players, [](const core::Ref<ClipPlayer>& r) { return !r; });
    evaluated.Invoke();
}

} // namespace lurch::engine::animation
