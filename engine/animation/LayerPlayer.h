#pragma once
// The running state machine of one animator layer: which state plays, its clock, the state it
// is fading from, and the transitions it takes.
#include <vector>

#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/ParameterSet.h"

namespace lurch::engine::animation {

class LayerPlayer {
public:
    // A state hook to call once the evaluation is done.
    struct Hook {
        enum class Kind { Enter, Update, Exit };
        Kind kind;
        int layer;
        AnimatorStateInfo info;
    };
    // One playing state: its unwrapped clock now and at the start of the evaluation.
    struct Playback {
        int state = -1;
        double time = 0;
        double previousTime = 0;
        bool fresh = false; // events at exactly previousTime still fire
    };

    void Reset(const AnimatorLayer& definition, int layerIndex, const ParameterSet& params, std::vector<Hook>& hooks);
    const AnimatorLayer& Definition() const { return *layer; }

    // Moves the clocks on by dt seconds (already scaled by the animator's speed). A layer that
    // follows another leaves its own clock to Follow.
    void Advance(double dt, const ParameterSet& params, bool followsLeader);
    void Follow(const LayerPlayer& leader);
    // Takes the first transition that holds, unless a cross-fade is still running.
    void TryTransition(ParameterSet& params, std::vector<Hook>& hooks);
    // Play (fadeSeconds 0: shows normalisedTime at once) or cross-fade to a state.
    void Jump(int state, double normalisedTime, float fadeSeconds, const ParameterSet& params, std::vector<Hook>& hooks);
    // Appends the update hook of the playing state unless it was entered in this evaluation.
    void AddUpdateHook(const ParameterSet& params, std::vector<Hook>& hooks) const;
    void EndEvaluation();

    const Playback& Current() const { return current; }
    Playback& Current() { return current; }
    const Playback& Fading() const { return fading; }
    bool IsFading() const { return fading.state >= 0; }
    // How far the playing state has faded in, 0..1 (1 when no fade runs).
    float FadeIn() const;
    AnimatorStateInfo Info(const Playback& playback, const ParameterSet& params) const;
    float StateSpeed(int state, const ParameterSet& params) const;

    float weight = 0;

private:
    void Enter(const AnimatorTransition& transition, ParameterSet& params, std::vector<Hook>& hooks);
    bool ExitTimeReached(const AnimatorTransition& transition) const;

    const AnimatorLayer* layer = nullptr;
    int index = 0;
    Playback current;
    Playback fading;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    bool hold = false;         // a Play shows its time once before the clock moves
    bool enteredNow = false;   // the playing state was entered in this evaluation
};

} // namespace lurch::engine::animation
