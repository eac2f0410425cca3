#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::animation {

namespace {

// Runtimes are few and main-thread only. The weak half expires with the runtime's hooks, so a
// new runtime at a recycled address never inherits old animators.
std::vector<std::pair<const core::Runtime*, std::weak_ptr<AnimationSystem>>>& Registry() {
    static std::vector<std::pair<const core::Runtime*, std::weak_ptr<AnimationSystem>>> registry;
    return registry;
}

template <class T> void AddOnce(std::vector<core::Ref<T>>& list, T& item) {
    for (auto& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T> void RemoveItem(std::vector<core::Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const core::Ref<T>& r) { return !r || r.Get() == &item; });
}

} // namespace

AnimationSystem* AnimationSystem::Find(const core::Runtime& runtime) {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [owner, system] : registry)
        if (owner == &runtime) return system.lock().get();
    return nullptr;
}

AnimationSystem& AnimationSystem::For(core::Runtime& runtime) {
    if (AnimationSystem* existing = Find(runtime)) return *existing;
    auto system = std::make_shared<AnimationSystem>(runtime);
    // The hook owns the system: it goes when the runtime drops its hooks.
    runtime.AddStageHook(core::FrameStage::Animate, [system] {
        const core::TimeState& time = system->runtime.GetTime();
        system->Run(float(time.deltaTime), float(time.unscaledDeltaTime));
    });
    Registry().emplace_back(&runtime, system);
    return *system;
}

AnimationSystem::AnimationSystem(core::Runtime& r) : runtime(r) {}

void AnimationSystem::Add(Animator& animator) { AddOnce(animators, animator); }
void AnimationSystem::Remove(Animator& animator) { RemoveItem(animators, animator); }
void AnimationSystem::Add(ClipPlayer& player) { AddOnce(players, player); }
void AnimationSystem::Remove(ClipPlayer& player) { RemoveItem(players, player); }

void AnimationSystem::Run(float deltaTime, float unscaledDeltaTime) {
    // Work on copies: an event or a hook may enable, disable or create animators.
    const std::vector<core::Ref<Animator>> animatorsNow = animators;
    for (const auto& a : animatorsNow)
        if (Animator* animator = a.Get(); animator && animator->IsActiveAndEnabled())
            animator->Evaluate(animator->unscaledTime ? unscaledDeltaTime : deltaTime);
    const std::vector<core::Ref<ClipPlayer>> playersNow = players;
    for (const auto& p : playersNow)
        if (ClipPlayer* player = p.Get(); player && player->IsActiveAndEnabled())
            player->Advance(player->unscaledTime ? unscaledDeltaTime : deltaTime);
    std::erase_if(animators, [](const core::Ref<Animator>& r) { return !r; });
    std::erase_if(players, [](const core::Ref<ClipPlayer>& r) { return !r; });
    evaluated.Invoke();
}

} // namespace lurch::engine::animation
