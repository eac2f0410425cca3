#pragma once
// A clip for a skeleton: bone tracks, the root motion it carries the model with, curves that
// drive float parameters of the animator (such as "stand_up_process"), and events. Clip time
// is in seconds; times passed in are "unwrapped" (a looping clip's clock keeps counting).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/BoneTrack.h"
#include "engine/animation/Curve.h"
#include "engine/animation/ParameterCurve.h"
#include "engine/animation/Pose.h"
#include "engine/animation/RootMotion.h"

namespace lurch::engine::animation {

class Skeleton;

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<BoneTrack> tracks;
    // Root motion as speeds over clip time: sideways and forward in units per second, turning
    // in degrees per second.
    std::optional<Curve> rootVelocityX;
    std::optional<Curve> rootVelocityZ;
    std::optional<Curve> rootYawRate;
    std::vector<ParameterCurve> parameterCurves;
    std::vector<AnimationEvent> events;

    // The time within the clip that an unwrapped time shows.
    float LocalTime(double time) const;
    // For each track, the bone it moves in `skeleton` (-1 when the skeleton lacks it).
    std::vector<int> BindTracks(const Skeleton& skeleton) const;
    // Writes the animated bones over `pose`, which holds the rest pose; bones the clip does not
    // move keep what `pose` has.
    void Sample(double time, const std::vector<int>& trackBones, const Pose& rest, Pose& pose) const;
    // The model's motion while the clock runs from t0 to t1, turning as it goes.
    RootMotion RootMotionBetween(double t0, double t1) const;
    // Mean speed over one pass (units per second, model frame) and mean turn rate.
    core::Vec3 AverageRootVelocity() const;
    float AverageYawRate() const;
    const ParameterCurve* FindParameterCurve(std::string_view parameter) const;

private:
    // Area under a root curve over unwrapped clip time, looping when the clip loops.
    double Area(const std::optional<Curve>& curve, double t0, double t1) const;
};

} // namespace lurch::engine::animation
