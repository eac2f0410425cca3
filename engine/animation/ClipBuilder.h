#pragma once
// Writes skeleton clips in code: each channel is a function of normalised time, sampled into
// keys with tangents from its slope. Adding a second function to a channel adds the two, so a
// base gait and a variant's quirks compose.
//
//   ClipBuilder b("Wave", 1.2f, true);
//   b.Rotate("rightUpperArm", Axis::Z, [](float p) { return 120 + 20 * Waves::Sin(p, 2); });
//   b.RootVelocity(Axis::Z, [](float) { return 1.0f; });
//   std::shared_ptr<const AnimationClip> clip = b.Build();
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Axis.h"

namespace lurch::engine::animation {

class ClipBuilder {
public:
    using Wave = std::function<float(float)>;

    // `samples` keys per channel over the clip.
    ClipBuilder(std::string name, float length, bool loop, int samples = 48);

    float Length() const { return length; }
    // Degrees about the bone's own axis, on top of its rest rotation.
    ClipBuilder& Rotate(std::string_view bone, Axis axis, Wave degrees);
    // Whole turns per pass on top of the rotation (a wheel, a crank); the loop stays seamless.
    ClipBuilder& Spin(std::string_view bone, Axis axis, float turns);
    // Metres added to the bone's rest position.
    ClipBuilder& Offset(std::string_view bone, Axis axis, Wave metres);
    // Units per second in the model's frame (X sideways, Z forward).
    ClipBuilder& RootVelocity(Axis axis, Wave speed);
    ClipBuilder& RootYawRate(Wave degreesPerSecond);
    ClipBuilder& Parameter(std::string parameter, Wave value);
    ClipBuilder& Event(float normalisedTime, std::string function, EventArgument argument = {});

    // Key poses at normalised times, joined smoothly and level at both ends.
    static Wave Keys(std::vector<std::pair<float, float>> points);

    std::shared_ptr<const AnimationClip> Build() const;

private:
    struct Channel {
        std::string bone; // empty for root and parameter channels
        int kind;         // 0 rotation, 1 offset, 2 root velocity, 3 yaw rate, 4 parameter
        int axis;
        std::vector<Wave> waves;
        float winding = 0; // degrees added over one pass
    };
    ClipBuilder& Add(std::string_view bone, int kind, int axis, Wave wave);
    Curve Sample(const Channel& channel) const;

    std::string name;
    float length;
    bool loop;
    int samples;
    std::vector<Channel> channels;
    std::vector<AnimationEvent> events;
};

} // namespace lurch::engine::animation
