/*
 * Evaluates a clip against a clock that may run past its length or below zero. BindTracks resolves
 * bone names to indices once, and Sample uses that list, in track order, to write rest pose plus
 * curve values into a pose. Root motion takes a separate path: RootMotionBetween cuts the interval
 * into short steps and has Area integrate the speed curves over each.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Skeleton.h"

namespace lurch::engine::animation {

namespace {
// Root motion integrates in steps no longer than this, so a turning clip draws an arc.
constexpr double ROOT_STEP = 1.0 / 60.0;
// Reached at 4 seconds; a longer interval gets longer steps instead of more of them, which bounds
// the cost of a large time jump.
constexpr int MAX_ROOT_STEPS = 240;
} // namespace

float AnimationClip::LocalTime(double time) const {
    if (length <= 0) return 0;
    if (!loop) return float(std::clamp(time, 0.0, double(length)));
    double m = std::fmod(time, double(length));
    // fmod keeps the sign of the time: with length 1, -0.25 stays -0.25 and becomes 0.75 here.
    if (m < 0) m += length;
    return float(m);
}

std::vector<int> AnimationClip::BindTracks(const Skeleton& skeleton) const {
    std::vector<int> bones;
    bones.reserve(tracks.size());
    for (const BoneTrack& t : tracks) bones.push_back(skeleton.FindBone(t.bone));
    return bones;
}

void AnimationClip::Sample(double time, const std::vector<int>& trackBones, const Pose& rest, Pose& pose) const {
    const float at = LocalTime(time);
    for (size_t i = 0; i < tracks.size() && i < trackBones.size(); ++i) {
        const int bone = trackBones[i];
        // Skips tracks whose bone the skeleton lacks (-1) and indices beyond either pose.
        if (bone < 0 || bone >= pose.BoneCount() || bone >= rest.BoneCount()) continue;
        const BoneTrack& track = tracks[i];
        core::Vec3 euler{0}, offset{0};
        bool rotates = false;
        for (int axis = 0; axis < 3; ++axis) {
            if (track.rotation[size_t(axis)]) {
                euler[axis] = track.rotation[size_t(axis)]->Evaluate(at);
                rotates = true;
            }
            if (track.offset[size_t(axis)]) offset[axis] = track.offset[size_t(axis)]->Evaluate(at);
        }
        pose[bone].position = rest[bone].position + offset;
        // The curve rotation is applied in the bone's rest frame. A bound track sets both position
        // and rotation, so a bone without rotation curves returns to its rest rotation whatever
        // `pose` held.
        pose[bone].rotation = rotates ? glm::normalize(rest[bone].rotation * core::EulerToQuat(euler)) : rest[bone].rotation;
    }
}

double AnimationClip::Area(const std::optional<Curve>& curve, double t0, double t1) const {
    if (!curve) return 0;
    if (!loop || length <= 0) {
        const double end = std::max(0.0, double(length));
        // Outside a clip that does not loop there is no motion: with length 2, the span 1.5 to 3
        // counts only 1.5 to 2.
        return curve->Integrate(std::clamp(t0, 0.0, end), std::clamp(t1, 0.0, end));
    }
    const double full = curve->Integrate(0, length);
    // Whole passes plus the rest of the current one: with length 2, t = 5 gives two full areas
    // plus 0 to 1. floor also suits negative times: -0.5 is minus one pass plus 0 to 1.5.
    auto fromZero = [&](double t) {
        const double cycles = std::floor(t / length);
        return cycles * full + curve->Integrate(0, t - cycles * length);
    };
    return fromZero(t1) - fromZero(t0);
}

RootMotion AnimationClip::RootMotionBetween(double t0, double t1) const {
    RootMotion motion;
    if (t1 == t0 || (!rootVelocityX && !rootVelocityZ && !rootYawRate)) return motion;
    // An interval of 0.04 s is 2.4 steps' worth and is cut into 3. The interval may run backwards,
    // which makes `step` negative.
    const int steps = std::clamp(int(std::ceil(std::fabs(t1 - t0) / ROOT_STEP)), 1, MAX_ROOT_STEPS);
    const double step = (t1 - t0) / steps;
    double heading = 0;
    for (int i = 0; i < steps; ++i) {
        // The last step ends at t1 itself, so rounding leaves no gap before a following interval.
        const double a = t0 + step * i, b = i + 1 == steps ? t1 : a + step;
        const double turn = Area(rootYawRate, a, b);
        // Each step moves along the heading halfway through its turn, which follows an arc more
        // closely than the heading at either end.
        const double mid = (heading + turn / 2) * core::DEG2RAD;
        const double x = Area(rootVelocityX, a, b), z = Area(rootVelocityZ, a, b);
        // A turn about +Y by h carries +Z towards +X.
        motion.position.x += float(x * std::cos(mid) + z * std::sin(mid));
        // With a heading of 90 degrees, a forward distance of 1 adds 1 to x and nothing to z.
        motion.position.z += float(-x * std::sin(mid) + z * std::cos(mid));
        heading += turn;
    }
    motion.yaw = float(heading);
    return motion;
}

core::Vec3 AnimationClip::AverageRootVelocity() const {
    if (length <= 0) return core::Vec3(0);
    const double x = rootVelocityX ? rootVelocityX->Integrate(0, length) : 0.0;
    const double z = rootVelocityZ ? rootVelocityZ->Integrate(0, length) : 0.0;
    return core::Vec3(float(x / length), 0, float(z / length));
}

float AnimationClip::AverageYawRate() const {
    if (length <= 0 || !rootYawRate) return 0;
    return float(rootYawRate->Integrate(0, length) / length);
}

// Returns the first match, or null if there is none. The pointer refers into `parameterCurves` and
// is invalid once that vector reallocates.
const ParameterCurve* AnimationClip::FindParameterCurve(std::string_view parameter) const {
    for (const ParameterCurve& p : parameterCurves)
        if (p.parameter == parameter) return &p;
    return nullptr;
}

} // namespace lurch::engine::animation
