#pragma once
// Entering a movement state: the other two state tags go, the state's own comes, and the
// animator's three state bools say which one it is.
#include "engine/animation/Animator.h"
#include "engine/ecs/World.h"
#include "game/entities/components/CharacterRecords.h"

namespace lurch::game::entities::systems {

struct StateBools {
    bool idle;
    bool walk;
    bool run;
};

inline void WriteStateBools(engine::animation::Animator& animator, StateBools bools) {
    animator.SetBool("IdleState", bools.idle);
    animator.SetBool("WalkState", bools.walk);
    animator.SetBool("RunState", bools.run);
}

template <class Own, class OtherA, class OtherB, class F>
void EnterState(engine::ecs::World& world, F& filter, StateBools bools) {
    for (std::size_t i : filter.Walk()) {
        const engine::ecs::Entity entity = filter.GetEntity(i);
        world.template Delete<OtherA>(entity);
        world.template Delete<OtherB>(entity);
        world.Replace(entity, Own{});
        if (engine::animation::Animator* animator = filter.Get1(i).animator.Get()) WriteStateBools(*animator, bools);
    }
}

} // namespace lurch::game::entities::systems
