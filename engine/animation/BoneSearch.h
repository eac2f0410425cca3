#pragma once
#include <string_view>

namespace lurch::engine::core {
class Transform;
}

namespace lurch::engine::animation {

// Finds bones by name anywhere below a model, however deep the rig nests them.
class BoneSearch {
public:
    // The first transform below `root` (depth first, `root` itself excluded) with that name.
    static core::Transform* Find(const core::Transform& root, std::string_view name);
};

} // namespace lurch::engine::animation
