#pragma once
// Where a camera stands to watch two things meet from the side: looking across the line from
// one to the other, a little from above, far enough back that every point of both paths fits
// in the view with room to spare, on the side the caller prefers unless a wall stands there.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace lurch::game::replay {

struct SideShot {
    engine::core::Vec3 position{0.0f};
    engine::core::Vec3 target{0.0f}; // what it looks at
    float distance = 0;

    static constexpr float MARGIN = 1.2f;      // metres around every point: a body, not a dot
    static constexpr float MIN_DISTANCE = 3;
    static constexpr float ELEVATION = 12;     // degrees above the horizon

    // How far from `from` along the unit `direction` a wall stops the view within `distance`;
    // none when the way is clear.
    using WallProbe = std::function<std::optional<float>(const engine::core::Vec3& from,
                                                         const engine::core::Vec3& direction, float distance)>;

    // `runner` and `culprit` are positions over time (the culprit's may be empty: the runner
    // alone is framed); `fieldOfView` vertical degrees, `aspect` width over height; `preferred`
    // a point on the side to look from (the camera's place before).
    static SideShot Frame(const std::vector<engine::core::Vec3>& runner, const std::vector<engine::core::Vec3>& culprit,
                          float fieldOfView, float aspect, const engine::core::Vec3& preferred,
                          const WallProbe& walls = {});
};

} // namespace lurch::game::replay
