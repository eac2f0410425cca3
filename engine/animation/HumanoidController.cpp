/*
 * Assembles the runner's layered controller from the idle, walk, run, stagger and get-up clips.
 * Build declares the parameters first, then adds the layers bottom to top, with Single and
 * Variants filling in the repetitive ones. The base layer picks its state from three bools, while
 * the layers above it play their clips for the game to blend in. The order of the AddLayer calls
 * has to match the index constants in the header, because synced layers refer to WALK and RUN by
 * index.
 */
#include "engine/animation/HumanoidController.h"

#include <string>

#include "engine/animation/HumanoidGetUpClips.h"
#include "engine/animation/HumanoidIdleClips.h"
#include "engine/animation/HumanoidRunClips.h"
#include "engine/animation/HumanoidStaggerClips.h"
#include "engine/animation/HumanoidWalkClips.h"
#include "engine/core/Log.h"

namespace lurch::engine::animation {

namespace {

using C = HumanoidController;

// A layer of one looping state, optionally in step with a lower layer.
void Single(AnimatorController& c, const char* name, std::shared_ptr<const AnimationClip> clip, const char* speedParameter,
            int syncedWith) {
    AnimatorLayer& layer = c.AddLayer(name, 0);
    layer.AddState(name, std::move(clip)).Speed(1, speedParameter);
    // An index of a layer added earlier, or -1 for a layer that keeps its own time.
    layer.syncedLayer = syncedWith;
}

// States Prefix0.. that an int parameter picks, from any state, by cross-fade.
void Variants(AnimatorLayer& layer, const char* prefix, const std::vector<std::shared_ptr<const AnimationClip>>& clips,
              const char* selector, const char* speedParameter) {
    for (size_t i = 0; i < clips.size(); ++i) {
        // The position in the list is both the name's suffix and the selector value: clips[2] of
        // the idles becomes "Idle2" and plays when random_idle equals 2.
        const std::string name = prefix + std::to_string(i);
        layer.AddState(name, clips[i]).Speed(1, speedParameter ? speedParameter : "");
        layer.AddAnyStateTransition(name).When(selector, ConditionMode::Equals, float(i)).Duration(C::VARIANT_FADE).KeepPhase();
    }
}

// The same clip without its events: the base layer shows a walk or run under the layers that
// play them, and only those layers' clips raise the footsteps, once per step.
std::shared_ptr<const AnimationClip> Quiet(const std::shared_ptr<const AnimationClip>& clip) {
    // A copy is needed because the Walk and Run layers use the same clip objects and must keep
    // their footsteps.
    auto copy = std::make_shared<AnimationClip>(*clip);
    copy->events.clear();
    return copy;
}

} // namespace

std::shared_ptr<const AnimatorController> HumanoidController::Build() {
    auto c = std::make_shared<AnimatorController>("humanoid");
    c->AddParameter({IDLE_STATE, ParameterType::Bool, 0, 0, true});
    c->AddParameter({WALK_STATE, ParameterType::Bool});
    c->AddParameter({RUN_STATE, ParameterType::Bool});
    c->AddParameter({MAN_SPEED_WALK, ParameterType::Float, 1});
    c->AddParameter({MAN_SPEED_RUN, ParameterType::Float, 1});
    c->AddParameter({RANDOM_IDLE, ParameterType::Int});
    c->AddParameter({RANDOM_WALK, ParameterType::Int});
    // Driven by a curve in the get-up clips; no transition here tests it.
    c->AddParameter({STAND_UP_PROCESS, ParameterType::Float});

    const auto idles = HumanoidIdleClips::All();
    const auto walks = HumanoidWalkClips::All();
    const auto run = HumanoidRunClips::Run();

    AnimatorLayer& base = c->AddLayer("Base", 1);
    base.AddState("Idle", idles[0]);
    base.AddState("Walk", Quiet(walks[0])).Speed(1, MAN_SPEED_WALK);
    base.AddState("Run", Quiet(run)).Speed(1, MAN_SPEED_RUN);
    // Running wins over walking, walking over standing, when the bools overlap.
    base.AddAnyStateTransition("Run").When(RUN_STATE, ConditionMode::If).Duration(STATE_FADE).KeepPhase();
    // The conditions exclude one another: with WalkState and RunState both set, Run alone
    // qualifies. With all three bools false nothing qualifies, and the current state goes on
    // playing.
    base.AddAnyStateTransition("Walk")
        .When(WALK_STATE, ConditionMode::If)
        .When(RUN_STATE, ConditionMode::IfNot)
        .Duration(STATE_FADE)
        .KeepPhase();
    base.AddAnyStateTransition("Idle")
        .When(IDLE_STATE, ConditionMode::If)
        .When(WALK_STATE, ConditionMode::IfNot)
        .When(RUN_STATE, ConditionMode::IfNot)
        .Duration(STATE_FADE);

    Variants(c->AddLayer("Idle", 0), "Idle", idles, RANDOM_IDLE, nullptr);
    Variants(c->AddLayer("Walk", 0), "Walk", walks, RANDOM_WALK, MAN_SPEED_WALK);
    Single(*c, "Run", run, MAN_SPEED_RUN, -1);
    // Each follower takes the same speed parameter as the layer it is synced with, so both run at
    // one rate.
    Single(*c, "WalkBack", HumanoidStaggerClips::WalkBack(), MAN_SPEED_WALK, WALK);
    Single(*c, "RunBackLeft", HumanoidStaggerClips::RunBack(-1), MAN_SPEED_RUN, RUN);
    Single(*c, "RunBackRight", HumanoidStaggerClips::RunBack(1), MAN_SPEED_RUN, RUN);
    Single(*c, "WalkTurnLeft", HumanoidWalkClips::Turn(-1), MAN_SPEED_WALK, WALK);
    Single(*c, "WalkTurnRight", HumanoidWalkClips::Turn(1), MAN_SPEED_WALK, WALK);
    Single(*c, "RunTurnLeft", HumanoidRunClips::Turn(-1), MAN_SPEED_RUN, RUN);
    Single(*c, "RunTurnRight", HumanoidRunClips::Turn(1), MAN_SPEED_RUN, RUN);

    AnimatorLayer& getUp = c->AddLayer("GetUp", 1);
    getUp.AddState(EMPTY, nullptr);
    // No transition leads into the get-ups, so they have to be started by name. They leave by
    // themselves at the end of the clip, fading to Empty.
    getUp.AddState(GET_UP_FRONT, HumanoidGetUpClips::FaceDown()).AddTransition(EMPTY).ExitTime(1).Duration(GET_UP_FADE_OUT);
    getUp.AddState(GET_UP_BACK, HumanoidGetUpClips::FaceUp()).AddTransition(EMPTY).ExitTime(1).Duration(GET_UP_FADE_OUT);

    if (std::string error = c->Finish(); !error.empty()) {
        core::Log::Error(error);
        return nullptr;
    }
    return c;
}

} // namespace lurch::engine::animation
