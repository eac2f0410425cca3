/*
 * Runs the clock of one animator layer: the current state, the state fading out beneath it, and
 * the hooks reporting enter, update and exit. Advance moves the clocks, Follow may then replace
 * the current time with a leader's, and TryTransition or Jump changes state. EndEvaluation closes
 * the round by clearing the marks of a new entry, so AddUpdateHook has to run before it. Times are
 * seconds that keep growing across loops.
 */
#include "engine/animation/LayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::animation {

void LayerPlayer::Reset(const AnimatorLayer& definition, int layerIndex, const ParameterSet& params,
                        std::vector<Hook>& hooks) {
    // Only the address is kept, so the definition must outlive its use here.
    layer = &definition;
    index = layerIndex;
    weight = std::clamp(definition.defaultWeight, 0.0f, 1.0f);
    fading = {};
    fadeElapsed = fadeDuration = 0;
    current = {definition.defaultStateIndex, 0, 0, true};
    hold = false;
    enteredNow = true;
    hooks.push_back({Hook::Kind::Enter, index, Info(current, params)});
}

float LayerPlayer::StateSpeed(int state, const ParameterSet& params) const {
    const AnimatorState& s = layer->states[size_t(state)];
    float speed = s.speed;
    if (s.speedParameterIndex >= 0 && s.speedParameterIndex < params.Count()) speed *= params.Float(s.speedParameterIndex);
    // An infinite or NaN speed would spoil the clock for good, so the state stands still instead.
    return std::isfinite(speed) ? speed : 0.0f;
}

AnimatorStateInfo LayerPlayer::Info(const Playback& p, const ParameterSet& params) const {
    AnimatorStateInfo info;
    info.layer = index;
    if (!layer || p.state < 0) return info;
    const AnimatorState& s = layer->states[size_t(p.state)];
    info.name = s.name;
    info.stateIndex = p.state;
    info.length = s.Length();
    // Counts whole passes too: 3.3 s into a 2.2 s state gives 1.5.
    info.normalizedTime = p.time / info.length;
    info.speed = StateSpeed(p.state, params);
    info.loop = s.motion && s.motion->loop;
    return info;
}

float LayerPlayer::FadeIn() const {
    if (!IsFading() || fadeDuration <= 0) return 1;
    return std::clamp(fadeElapsed / fadeDuration, 0.0f, 1.0f);
}

// With a 0.25 s fade and steps of 0.1 s, FadeIn gives 0.4, then 0.8; the third step drops the old
// state and the weight becomes 1.
void LayerPlayer::Advance(double dt, const ParameterSet& params, bool followsLeader) {
    current.previousTime = current.time;
    fading.previousTime = fading.time;
    // After a jump without a fade, one step is skipped so that the requested start time itself
    // gets shown.
    if (hold) {
        hold = false;
        return;
    }
    if (!followsLeader) current.time += dt * StateSpeed(current.state, params);
    if (IsFading()) {
        fading.time += dt * StateSpeed(fading.state, params);
        fadeElapsed += float(dt);
        if (fadeElapsed >= fadeDuration) fading = {};
    }
}

void LayerPlayer::Follow(const LayerPlayer& leader) {
    if (leader.current.state < 0 || current.state < 0) return;
    const float leaderLength = leader.layer->states[size_t(leader.current.state)].Length();
    const float ownLength = layer->states[size_t(current.state)].Length();
    // Matches passes, not seconds: a leader at 3.3 s of 2.2 s puts a 1.3 s state at 1.95 s.
    const double target = leader.current.time / leaderLength * ownLength;
    // A jump of the leader (a restart, a new variant) moves nothing and fires nothing.
    if (target < current.time || target - current.time > ownLength) current.previousTime = target;
    current.time = target;
}

bool LayerPlayer::ExitTimeReached(const AnimatorTransition& t) const {
    // An exit time of 0.75 on a 2 s state is met from 1.5 s on and stays met, because the clock
    // doesn't wrap.
    if (!t.hasExitTime) return true;
    const double length = layer->states[size_t(current.state)].Length();
    return current.time / length >= t.exitTime;
}

void LayerPlayer::TryTransition(ParameterSet& params, std::vector<Hook>& hooks) {
    if (IsFading() || hold || current.state < 0) return;
    // Any-state transitions go first and the first match wins, so list order is priority.
    for (const AnimatorTransition& t : layer->anyStateTransitions) {
        if (t.destinationIndex == current.state && !t.canTransitionToSelf) continue;
        if (params.Holds(t) && ExitTimeReached(t)) return Enter(t, params, hooks);
    }
    for (const AnimatorTransition& t : layer->states[size_t(current.state)].transitions)
        if (params.Holds(t) && ExitTimeReached(t)) return Enter(t, params, hooks);
}

void LayerPlayer::Enter(const AnimatorTransition& t, ParameterSet& params, std::vector<Hook>& hooks) {
    // Exit is recorded before current is overwritten, so it reports the old state's final time.
    hooks.push_back({Hook::Kind::Exit, index, Info(current, params)});
    double phase = t.offset;
    if (t.keepPhase) {
        const double passes = current.time / layer->states[size_t(current.state)].Length();
        // Only the fraction carries over: 1.5 passes enter a 1.3 s state at 0.65 s, and the
        // transition's offset is ignored.
        phase = passes - std::floor(passes);
    }
    fading = t.duration > 0 ? current : Playback{};
    fadeElapsed = 0;
    fadeDuration = t.duration;
    const double start = phase * layer->states[size_t(t.destinationIndex)].Length();
    // Equal time and previousTime mean that the entry itself spans no interval.
    current = {t.destinationIndex, start, start, true};
    enteredNow = true;
    hooks.push_back({Hook::Kind::Enter, index, Info(current, params)});
    params.ConsumeTriggers(t);
}

void LayerPlayer::Jump(int state, double normalisedTime, float fadeSeconds, const ParameterSet& params,
                       std::vector<Hook>& hooks) {
    const double start = normalisedTime * layer->states[size_t(state)].Length();
    if (state == current.state && fadeSeconds <= 0) {
        // Playing the state that plays restarts its clock; it is not left and entered again.
        current = {state, start, start, true};
        fading = {};
        hold = true;
        return;
    }
    hooks.push_back({Hook::Kind::Exit, index, Info(current, params)});
    // A fade already under way is cut off; only the state current until now fades out.
    fading = fadeSeconds > 0 ? current : Playback{};
    fadeElapsed = 0;
    fadeDuration = std::max(0.0f, fadeSeconds);
    current = {state, start, start, true};
    hold = fadeSeconds <= 0;
    enteredNow = true;
    hooks.push_back({Hook::Kind::Enter, index, Info(current, params)});
}

void LayerPlayer::AddUpdateHook(const ParameterSet& params, std::vector<Hook>& hooks) const {
    // A state entered in this round has its Enter hook and gets its first Update in the next.
    if (!enteredNow && current.state >= 0) hooks.push_back({Hook::Kind::Update, index, Info(current, params)});
}

void LayerPlayer::EndEvaluation() {
    enteredNow = false;
    current.fresh = false;
}

} // namespace lurch::engine::animation
