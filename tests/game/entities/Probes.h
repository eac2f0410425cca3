#pragma once
// Test systems that stand where a real system of the same name will: each writes to `journal`
// how many entities carry the record it watches, every run, and when it is destroyed.
#include <string>
#include <vector>

#include "engine/ecs/System.h"
#include "engine/ecs/World.h"
#include "game/entities/Entities.h"
#include "game/entities/components/Components.h"

namespace lurch::game::entities::testing {

inline std::vector<std::string> journal;

inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
}

template <class Self, class Watched> class Probe : public engine::ecs::System<Self> {
public:
    void Init(engine::ecs::World& world) override { watched = &world.GetFilter<engine::ecs::Inc<Watched>>(); }
    void Run() override { journal.push_back(std::string(this->Name()) + " saw " + std::to_string(watched->Count())); }
    void Destroy() override {
        journal.push_back("destroy " + std::string(this->Name()) + (Entities::worldIsNull() ? " after the world" : ""));
    }

private:
    engine::ecs::Filter<engine::ecs::Inc<Watched>>* watched = nullptr;
};

namespace probes {
namespace C = Lurchway::Components;
class CharacterAnimatorStartSystem final : public Probe<CharacterAnimatorStartSystem, C::Start> {};
class JoystickDragSystem final : public Probe<JoystickDragSystem, C::DragHandlerComponent> {};
class PlayerUpdateStateOnJoystickDragSystem final
    : public Probe<PlayerUpdateStateOnJoystickDragSystem, C::DragHandlerComponent> {};
class SwerveWalkSystem final : public Probe<SwerveWalkSystem, C::Swerve> {};
class PlayerRotateSystem final : public Probe<PlayerRotateSystem, C::PlayerTag> {};
class CameraControllerSystem final : public Probe<CameraControllerSystem, C::DragHandlerComponent> {};
} // namespace probes

} // namespace lurch::game::entities::testing
