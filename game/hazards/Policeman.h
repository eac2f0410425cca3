#pragma once
// The policeman: once the race controller has brought him in, he chases whichever runner (the
// player or a bot) is nearest to him and still on his feet, over the navigation mesh. He only
// turns his model; the run animation's own motion carries him, and he stops running within
// DistanceToTargetThreshold of the runner. What his touch does is his template's colliders.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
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

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void MoveController() override;
    // The living runner nearest to him, the earlier in `targets` on a tie; null when none lives.
    character::Player* FindNearestTarget() const;
};

} // namespace lurch::game::hazards
