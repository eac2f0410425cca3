#pragma once
// The fall: enabled while the body is going down or lies limp (the balance behaviour switches
// it on when balance is lost and off when the get-up starts; a kill switches it on). Game code
// reads the flag (a falling runner makes no footsteps). While it is enabled and the body is
// still moving fast, the arms windmill: the upper arms circle about the chest's side-to-side
// axis, half a turn apart, spread a little so they clear the body.
#include <string>

#include "engine/puppet/PuppetBehaviour.h"

namespace lurch::engine::puppet {

class BehaviourFall final : public PuppetBehaviour {
    LURCH_TYPE(BehaviourFall)
public:
    std::string leftArm = "leftUpperArm";
    std::string rightArm = "rightUpperArm";
    float windmillSpeed = 14;     // rad/s
    float windmillSpread = 35;    // degrees away from the body
    float windmillWeight = 0.9f;  // how much the circle overrides the animation
    float windmillStrength = 0.8f; // muscle weight of the circling arms, however limp the rest
    // Below this mean body speed (m/s) the arms give up and hang with the animation again.
    float windmillMinSpeed = 0.8f;

    void OnEnable() override;
    void OnPreStep(float dt) override;
    void OnPuppetStateChanged(PuppetState from, PuppetState to) override;
    // How far the arms have turned since the fall began (rad).
    float WindmillAngle() const { return phase; }

private:
    void Windmill(int muscle, float angle, float side);

    float phase = 0;
    int left = -2; // -2: not looked up yet
    int right = -2;
};

} // namespace lurch::engine::puppet
