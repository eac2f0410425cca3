#pragma once
// Drives a kinematic body (the sandbox's car) back and forth between two points at a steady
// speed, turned along its way, waiting `pause` seconds at each end. It pushes what is in its
// way, as traffic does.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::puppet::sandbox {

class SandboxMover final : public core::Component {
    LURCH_TYPE(SandboxMover)
public:
    core::Vec3 from{0};
    core::Vec3 to{0, 0, 10};
    float speed = 8;  // m/s
    float pause = 1;  // s
    float startDelay = 0;

    void FixedUpdate() override;

private:
    float along = 0;   // 0 at `from`, 1 at `to`
    float waited = 0;
    float delayed = 0;
    bool forward = true;
};

} // namespace lurch::engine::puppet::sandbox
