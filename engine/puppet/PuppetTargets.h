#pragma once
// The animated pose the ragdoll chases. The animator writes the bones once per frame; the
// physics steps several times per frame, so each step gets the last pose carried forward by
// the bones' measured motion. A blend from a snapshot (the ragdoll's own pose when it starts to
// get up) eases the targets into the animation instead of jumping to it.
#include <vector>

#include "engine/puppet/Muscle.h"
#include "engine/puppet/MuscleTarget.h"

namespace lurch::engine::puppet {

class PuppetTargets {
public:
    // Fast bone motion is a jump in the animation (a state played from its start), not speed.
    static constexpr float MAX_SPEED = 15;          // m/s
    static constexpr float MAX_ANGULAR_SPEED = 30;  // rad/s
    // A step never looks further ahead of the last pose than this (s).
    static constexpr double MAX_LOOKAHEAD = 1.0 / 20.0;

    // Reads the bones' world poses at game time `time`. After `jump` (a teleport, a first
    // read) the bones count as standing still. A bone whose pose is not finite keeps its last
    // good pose; returns false when that happened.
    bool Sample(const std::vector<Muscle>& muscles, double time, bool jump);
    // Moves every sample by the same rigid move (a teleport of the animated character).
    void Shift(const core::Vec3& pivot, const core::Quat& turn, const core::Vec3& newPivot);
    // The targets of a step that ends at `time`.
    void Evaluate(double time, std::vector<MuscleTarget>& out) const;

    // From `snapshot` (one pose per muscle) to the animation over `duration` seconds from `time`.
    void BeginBlend(std::vector<MuscleTarget> snapshot, double time, float duration);
    bool Blending(double time) const;

    bool Empty() const { return samples.empty(); }
    const MuscleTarget& Sampled(int muscle) const { return samples[size_t(muscle)]; }

private:
    std::vector<MuscleTarget> samples;
    double sampleTime = 0;
    std::vector<MuscleTarget> blendFrom;
    double blendStart = 0;
    float blendDuration = 0;
};

} // namespace lurch::engine::puppet
