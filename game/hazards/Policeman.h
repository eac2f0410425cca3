#pragma once
// The policeman: once the race controller has brought him in, he chases whichever runner (the
// player or a bot) is nearest to him and still on his feet, over the navigation mesh. He only
// turns his model; the run animation's own motion carries him, and he stops running within
// DistanceToTargetThreshold of the runner. What his touch does is his template's colliders.
//
// A runner who has just got back on his feet gets a fair moment: for `respawnGraceTime` he is
// not chased, and a policeman left with nobody to chase stands and catches nobody. Otherwise
// he would stand over the last runner he knocked out and catch him again as soon as he
// respawns near by, before he is even up.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/character/Player.h"
#include "game/hazards/PathWalker.h"

namespace lurch::game::hazards {

class Policeman final : public PathWalker {
    LURCH_TYPE(Policeman)
public:
    static constexpr const char* SPEED = "speed";
    static constexpr const char* RUN = "Run";

    engine::core::Ref<engine::animation::Animator> animator;
    // Every runner there was when he came in; runners made later are never chased.
    std::vector<engine::core::Ref<character::Player>> targets;
    engine::core::Ref<character::Player> nearestTarget; // chased this frame
    float respawnGraceTime = 4; // s of game time
    // The collider whose touch catches; on only while he chases somebody, so that when it
    // comes back a runner standing in it is caught. Found on the model when empty.
    engine::core::Ref<engine::physics::Collider> touch;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void MoveController() override;
    // The living runner nearest to him, the earlier in `targets` on a tie; null when none lives.
    // A runner in his fair moment after a respawn is passed over.
    character::Player* FindNearestTarget() const;

private:
    // Starts the fair moment of every target that has come back to life since the last frame.
    void WatchRespawns(float dt);

    std::vector<bool> wasAlive;    // by `targets`' order, as of the last frame
    std::vector<float> graceLeft;  // s of each target's fair moment still to run
};

} // namespace lurch::game::hazards
