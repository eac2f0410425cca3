#pragma once
// A cyclist riding up and down the street over the navigation mesh, from one bots' control
// line to the next: released near the finish, he rides back towards the start (against the
// runners), turns at the first line and rides up again, turning short of the last line. He
// moves himself at the tuned cyclist speed, only while his puppet lives, and sits on the mesh
// each late frame. What his touch does is his template's colliders.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/puppet/Puppet.h"
#include "game/hazards/PathWalker.h"

namespace lurch::game::hazards {

class Cyclist final : public PathWalker {
    LURCH_TYPE(Cyclist)
public:
    engine::core::Ref<engine::puppet::Puppet> puppet; // rider and bike; none: he always rides
    int currentBotControlPointIdx = 0; // the control line aimed at
    engine::core::Vec3 target{0.0f};   // the goal on that line, on the mesh
    int controlPointsDirection = -1;   // the way through the lines: +1 or -1
    engine::core::Vec3 heightOffset{0.0f}; // from the mesh to the bike's ground
    float speed = 0;                       // m/s, from the tuning at Start

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // On to the next control line (turning at either end of the shuttle) and a fresh goal on it.
    void NextControlPoint();

private:
    bool Riding() const { return !puppet || puppet->IsAlive(); }

    bool warnedFewControlPoints = false;
};

} // namespace lurch::game::hazards
