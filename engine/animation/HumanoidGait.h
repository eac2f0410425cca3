#pragma once
// The stepping cycle every humanoid gait clip is built on: legs, hips, torso, head, arms and
// root motion from a handful of numbers. A clip covers whole strides with the left foot
// striking at normalised time 0 (and at each whole stride after it), so gait clips blended
// over each other, or swapped with their phase kept, stay in step.
#include "engine/animation/ClipBuilder.h"

namespace lurch::engine::animation {

class HumanoidGait {
public:
    struct Style {
        int strides = 2;
        float direction = 1;        // -1 steps backwards
        float speed = 1.2f;         // mean root speed along the direction, m/s
        float surge = 0.2f;         // speed change within each step, as a fraction of it
        float lateralSpeed = 0;     // side drift once per clip, m/s amplitude (no net drift)
        float lateralPhase = 0;     // turns
        float lateralBias = 0;      // steady side speed, m/s (positive: to his right)
        float yawRate = 0;          // steady turn, degrees per second (positive: right)
        float yawWobble = 0;        // turn wobble once per clip, degrees per second
        float thighSwing = -1;      // degrees; negative: from the step length
        float thighBias = -3;       // mean thigh angle (negative: forward)
        float kneeStance = 8;
        float kneeSwing = 45;
        float armSwing = 20;
        float armOut = 8;
        float elbow = -15;
        float elbowSwing = 15;
        float lean = 5;             // forward bend of the torso
        float roll = 4;             // side rock once per stride
        float twist = 6;            // hip turn once per stride
        // The hips ride as high as the longer leg reaches, so the feet meet the ground at
        // each strike; `bounce` lifts them further between strikes (a run's flight), in m.
        float bounce = 0.01f;
        float sway = 0.03f;         // hips side to side once per stride, m
        float headBob = 3;
        float headLoll = 0;         // head rolling once per clip
        float tilt = 0;             // the whole body tipping sideways once per clip
        float tiltPhase = 0;
        float turnLean = 0;         // leaning into a turn (positive: to his right)
    };

    // Raised by the walk and run clips as each foot comes down (the footstep sound listens).
    static constexpr const char* FOOTSTEP_EVENT = "PlayFootstep";

    static void Add(ClipBuilder& builder, const Style& style);
    // A FOOTSTEP_EVENT at every strike of `strides` strides: the left foot at each whole stride,
    // the right half a stride after it.
    static void AddFootsteps(ClipBuilder& builder, int strides);
    // The thigh swing that makes the feet keep pace with the root at this speed.
    static float ThighSwingFor(float speed, float stepSeconds);
};

} // namespace lurch::engine::animation
