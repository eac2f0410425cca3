#pragma once
// Balance: knocks the body over on hard contacts and gets it up again.
//
//  Puppet    pins and muscles full. A contact with an object on a layer of `collisionLayers`
//            that changes a body's speed by more than `collisionThreshold` unpins it, and less
//            and less the bodies further from it; pins grow back at `regainPinSpeed`. When the
//            hips or the head stray too far from their targets, or the hips tilt too far, for
//            two steps running, or the hips keep less than `loseBalancePin` of their pin (the
//            hips' pin is what keeps him up), the body loses its balance: onLoseBalance.
//  Unpinned  pins fade out, muscles go limp-ish (a little stronger while he flies fast), the
//            fall behaviour is on. Once the body is still, low and touching the ground, it gets
//            up; after `maxUnpinnedTime` down it gets up wherever it lies once the bodies are
//            slow, so a body nudged on every step by what it lies against, or whose ground
//            the rest test cannot see, is not down for good.
//  GetUp     face down or face up by where the belly points; the animated character is placed
//            at the hips, turned to the way the get-up clip starts, and the animator plays
//            `getUpFrontState` or `getUpBackState`. The targets ease from the lying pose into
//            the clip, muscles come back first and pins after them, the hips last. Balanced
//            again once the hips are on their target with the pins nearly full, or when the
//            clip is over: onRegainBalance.
//
// The get-up clips start lying with the hips over the model's origin: face down with the head
// towards the model's forward (+Z), face up with the feet towards it; the character stands up
// facing +Z. `frontHeadForward` and `backHeadForward` flip those if a clip is made otherwise.
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/puppet/PuppetBehaviour.h"

namespace lurch::engine::puppet {

class BehaviourFall;

class BehaviourPuppet final : public PuppetBehaviour {
    LURCH_TYPE(BehaviourPuppet)
public:
    enum class State { Puppet, Unpinned, GetUp };

    uint32_t collisionLayers = 0xFFFFFFFFu;
    float collisionThreshold = 0.5f; // m/s of speed change a contact may cause without effect
    float collisionResistance = 1.5f; // m/s above the threshold that unpin a body completely
    float unpinParents = 0.5f;
    float unpinChildren = 0.5f;
    float regainPinSpeed = 1.5f;    // pin share per second
    float loseBalanceHipsDistance = 0.3f;
    float loseBalanceHeadDistance = 0.6f;
    float loseBalanceTilt = 55;     // degrees of the hips from their target's up
    float loseBalancePin = 0.2f;
    float unpinnedPinFadeTime = 0.15f;
    float fallMuscleWeight = 0.05f;        // muscles of a body at rest on the ground
    float fallMuscleWeightPerSpeed = 0.1f; // ... and added per m/s of the bodies' mean speed
    float fallMuscleWeightMax = 0.8f;
    float minUnpinnedTime = 1;      // s down before a get-up
    float restSpeed = 0.4f;         // m/s mean body speed below which he counts as still
    float restTime = 0.4f;          // s still before he gets up
    float restHipsHeight = 0.45f;   // m: the hips must be at most this far above the ground
    float maxUnpinnedTime = 6;      // s down after which slow bodies are enough to get up
    core::Ref<animation::Animator> animator;
    std::string getUpFrontState = "GetUpFront";
    std::string getUpBackState = "GetUpBack";
    // Where the get-up clip's layer goes when a get-up is cut short (balance forced back by a
    // respawn, or a kill): the state that shows the layers below.
    std::string getUpCancelState = "Empty";
    int getUpLayer = -1; // -1: the first layer that has the state
    bool frontHeadForward = true;
    bool backHeadForward = false;
    float getUpBlendTime = 0.35f;   // s from the lying pose into the clip
    float getUpMuscleTime = 0.25f;  // s for the muscles to come back
    float getUpPinTime = 0.8f;      // s for the limbs' pins; the hips take half as long again
    float regainDistance = 0.15f;   // m of the hips from their target
    float maxGetUpTime = 6;         // s; a get-up that takes longer starts over
    // Switched on while the body is down; found on the puppet's object when empty.
    core::Ref<BehaviourFall> fall;
    core::Event<> onLoseBalance;
    core::Event<> onRegainBalance;
    bool logStateChanges = false;

    State GetState() const { return state; }
    // Puppet: balanced at once (onRegainBalance when it was not), a get-up clip still playing
    // is cut off; Unpinned: loses the balance; GetUp: gets up from where the body lies.
    void SetState(State value);
    // Whether the last get-up started face down.
    bool LastGetUpFaceDown() const { return lastFaceDown; }
    float TimeInState() const { return stateTime; }

    void Start() override;
    void OnPreStep(float dt) override;
    void OnMuscleCollision(int muscle, const core::Collision& collision) override;
    void OnMuscleHit(int muscle, float unpin) override;
    void OnPuppetStateChanged(PuppetState from, PuppetState to) override;
    bool IsOffBalance() const override { return state == State::Unpinned; }

private:
    void Unpin(int muscle, float amount);
    bool StraysFromTarget() const;
    bool AtRest();
    void Enter(State next);
    void LoseBalance();
    void BeginGetUp();
    void RegainBalance();
    void SetFall(bool on);
    bool GetUpClipOver() const;
    void CancelGetUpClip();
    uint32_t GroundMask() const;

    State state = State::Puppet;
    float stateTime = 0;
    float stillTime = 0;
    int strayingSteps = 0;
    int headMuscle = -1;
    // The hips' belly and head-ward axes in the hips' own frame, from the standing pose.
    core::Vec3 bellyAxis{0, 0, 1};
    core::Vec3 headAxis{0, 1, 0};
    bool lastFaceDown = false;
    int playingLayer = -1; // where the get-up clip plays
    bool started = false;
};

} // namespace lurch::engine::puppet
