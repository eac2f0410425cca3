/*
 * Turns bone poses read once per frame into targets that can be asked for at other step times.
 * Each reading stores a pose and the velocity measured since the previous one; evaluating carries
 * the pose forward by that velocity and, during a blend, mixes it with the snapshot. All times
 * must come from one clock, since they are subtracted from each other. An index means the same
 * muscle in the samples, the snapshot and the output.
 */
#include "engine/puppet/PuppetTargets.h"

#include <algorithm>

#include "engine/puppet/StablePd.h"

namespace lurch::engine::puppet {

bool PuppetTargets::Sample(const std::vector<Muscle>& muscles, double time, bool jump) {
    bool allFinite = true;
    const bool fresh = samples.size() != muscles.size();
    if (fresh) samples.assign(muscles.size(), MuscleTarget{});
    const double dt = time - sampleTime;
    for (size_t i = 0; i < muscles.size(); ++i) {
        const core::Transform* bone = muscles[i].target.Get();
        if (!bone) continue;
        const core::Vec3 position = bone->Position();
        const core::Quat rotation = bone->Rotation();
        MuscleTarget& s = samples[i];
        if (!StablePd::IsFinite(position) || !StablePd::IsFinite(rotation)) {
            allFinite = false;
            s.velocity = s.angularVelocity = core::Vec3(0);
            continue;
        }
        // With no usable time step the pose is still refreshed, but velocity is zeroed only for a
        // new list or a jump; a second read at the same time keeps the last measured one.
        if (fresh || jump || !(dt > 1e-6)) {
            if (fresh || jump) s.velocity = s.angularVelocity = core::Vec3(0);
        } else {
            const float step = float(dt);
            s.velocity = StablePd::ClampLength((position - s.position) / step, MAX_SPEED);
            s.angularVelocity =
                StablePd::ClampLength(StablePd::RotationVector(rotation * glm::inverse(s.rotation)) / step, MAX_ANGULAR_SPEED);
        }
        s.position = position;
        s.rotation = glm::normalize(rotation);
    }
    sampleTime = time;
    return allFinite;
}

void PuppetTargets::Shift(const core::Vec3& pivot, const core::Quat& turn, const core::Vec3& newPivot) {
    auto move = [&](MuscleTarget& t) {
        t.position = newPivot + turn * (t.position - pivot);
        t.rotation = glm::normalize(turn * t.rotation);
        t.velocity = turn * t.velocity;
        t.angularVelocity = turn * t.angularVelocity;
    };
    for (MuscleTarget& t : samples) move(t);
    // The snapshot moves too, or a running blend would pull the targets back to the old place.
    for (MuscleTarget& t : blendFrom) move(t);
}

void PuppetTargets::Evaluate(double time, std::vector<MuscleTarget>& out) const {
    out.resize(samples.size());
    // A step earlier than the reading gets no carry. At the 0.05 s cap and 15 m/s a bone is
    // carried 0.75 m at most.
    const float ahead = float(std::clamp(time - sampleTime, 0.0, MAX_LOOKAHEAD));
    float blend = 1;
    if (Blending(time)) {
        const float u = std::clamp(float((time - blendStart) / blendDuration), 0.0f, 1.0f);
        // Smoothstep has no slope at either end: u = 0.25 gives 0.156, u = 0.5 gives 0.5.
        blend = u * u * (3 - 2 * u);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        const MuscleTarget& s = samples[i];
        MuscleTarget& t = out[i];
        t.position = s.position + s.velocity * ahead;
        t.rotation = glm::normalize(StablePd::FromRotationVector(s.angularVelocity * ahead) * s.rotation);
        t.velocity = s.velocity;
        t.angularVelocity = s.angularVelocity;
        if (blend < 1 && i < blendFrom.size()) {
            const MuscleTarget& from = blendFrom[i];
            t.position = glm::mix(from.position, t.position, blend);
            t.rotation = glm::slerp(from.rotation, t.rotation, blend);
            // The snapshot counts as still, so the target speed grows from zero with the blend.
            t.velocity *= blend;
            t.angularVelocity *= blend;
        }
    }
}

void PuppetTargets::BeginBlend(std::vector<MuscleTarget> snapshot, double time, float duration) {
    blendFrom = std::move(snapshot);
    blendStart = time;
    blendDuration = duration;
}

bool PuppetTargets::Blending(double time) const {
    // A zero duration never blends, which also keeps Evaluate from dividing by zero.
    return blendDuration > 0 && !blendFrom.empty() && time < blendStart + blendDuration;
}

} // namespace lurch::engine::puppet
