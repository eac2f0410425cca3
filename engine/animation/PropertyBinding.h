#pragma once
// A property track resolved against a clip player's objects: where its value goes and how.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace lurch::engine::animation {

struct PropertyTrack;

class PropertyBinding {
public:
    // The Euler angles last written to a transform. Angles read back from a rotation can come
    // out as a different but equal triple (x 170 reads as x 10 with y and z turned half way),
    // so tracks animating single angles of one transform share what they wrote.
    struct EulerMemory {
        core::Vec3 angles{0};
        core::Quat written{0, 0, 0, 0};
    };
    using EulerShares = std::vector<std::pair<const core::Transform*, std::shared_ptr<EulerMemory>>>;

    // False, with what is missing in `error`, when the object, the component or the member
    // does not exist or is not a float, vector or colour.
    bool Bind(core::Transform& root, const PropertyTrack& track, EulerShares& shares, std::string& error);
    // False (with `error`) when the value cannot be written, such as after the target went.
    bool Apply(float value, std::string& error) const;

private:
    enum class Kind { LocalPosition, LocalEulerAngles, LocalScale, Member };
    Kind kind = Kind::Member;
    core::Ref<core::Transform> transform;
    core::Ref<core::Object> target;
    std::string member;   // path below the component, without the channel
    int channel = -1;     // -1: the member itself (a float), or every channel of a vector
    bool vector = false;  // the member is a list of floats (vector or colour)
    std::shared_ptr<EulerMemory> euler;
};

} // namespace lurch::engine::animation
