// A system joins its list by registering its name; the run order comes from the table alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/entities/SystemOrder.h"
#include "tests/game/entities/EntityWorldFixture.h"
#include "tests/game/entities/Probes.h"

namespace lurch::game::entities::testing {
namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using Lines = std::vector<std::string>;

// A system that only has a name: one per table entry, so the whole table can be filled.
class Named final : public engine::ecs::ISystem {
public:
    // The name is held as a view, so its text must outlive the object; here it comes from the
    // run-order table.
    explicit Named(std::string_view name_) : name(name_) {}
    // Init and Run do nothing because these tests look at the order of the names, not at any
    // effect of the systems.
    void Init(engine::ecs::World&) override {}
    void Run() override {}
    std::string_view Name() const override { return name; }

private:
    std::string_view name;
};

// The table index is a template argument, so each entry has its own function without parameters,
// whose address can serve as a factory.
template <std::size_t K> std::unique_ptr<engine::ecs::ISystem> MakeUpdateSystem() {
    return std::make_unique<Named>(UPDATE_SYSTEMS_ORDER[K]);
}

// The pack expands to one pair per index: entry 0 with MakeUpdateSystem<0>, entry 1 with
// MakeUpdateSystem<1>, and so on to the end of the table.
template <std::size_t... K> std::vector<std::pair<std::string_view, SystemCatalog::Factory>> UpdateFactories(std::index_sequence<K...>) {
    return {{UPDATE_SYSTEMS_ORDER[K], &MakeUpdateSystem<K>}...};
}

std::size_t Position(const Lines& lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == name) return i;
    // A missing name gives the size, which is no valid index, so a comparison with an expected
    // place fails.
    return lines.size();
}

using SystemCatalogTest = EntityWorldTest;

TEST_F(SystemCatalogTest, RegisteredSystemsTakeTheirNumberedPlacesWhateverTheRegistrationOrder) {
    // The numbers beside these lines are places counted from 1. They are registered as 33, 23, 1,
    // 6 and must come out as 1, 6, 23, 33, with the gaps closed up.
    SystemCatalog::Register<probes::PlayerRotateSystem>();           // 33
    SystemCatalog::Register<probes::CameraControllerSystem>();       // late
    SystemCatalog::Register<probes::SwerveWalkSystem>();             // 23
    SystemCatalog::Register<probes::CharacterAnimatorStartSystem>(); // 1
    SystemCatalog::Register<probes::JoystickDragSystem>();           // 6
    // This builds the world, so it has to follow the registrations.
    Entities::World();

    Lines update = Entities::UpdateSystems()->Describe();
    // Four registered systems and 11 one-frame points; the camera system is in the late list. This
    // is an assertion because the lines below index into the result.
    ASSERT_EQ(update.size(), 4u + 11u);
    EXPECT_EQ(Lines(update.begin(), update.begin() + 4),
              (Lines{"CharacterAnimatorStartSystem", "JoystickDragSystem", "SwerveWalkSystem", "PlayerRotateSystem"}));
    EXPECT_EQ(update[4], "one-frame BeginDragHandlerComponent") << "the one-frame points follow the last system";
    EXPECT_EQ(Entities::LateUpdateSystems()->Describe(), Lines{"CameraControllerSystem"});
}

TEST_F(SystemCatalogTest, AFullCatalogueBuildsTheWholeTableInOrder) {
    auto factories = UpdateFactories(std::make_index_sequence<UPDATE_SYSTEMS_ORDER.size()>());
    // Registered from last to first, so the right order cannot be a leftover of the registration
    // order.
    for (auto it = factories.rbegin(); it != factories.rend(); ++it) SystemCatalog::Register(it->first, it->second);
    Entities::World();

    Lines update = Entities::UpdateSystems()->Describe();
    // The 36 systems fill indices 0 to 35 and the 11 one-frame points 36 to 46. Indices count from
    // 0, so the place numbered 33 is index 32 here.
    ASSERT_EQ(update.size(), 36u + 11u);
    EXPECT_EQ(Position(update, "CharacterAnimatorStartSystem"), 0u);
    EXPECT_EQ(Position(update, "PlayerUpdateStateOnJoystickDragSystem"), 14u);
    EXPECT_EQ(Position(update, "SwerveResetWalkTimerSystem"), 16u);
    EXPECT_EQ(Position(update, "PlayerEnterToWalkStateSystem"), 25u);
    EXPECT_EQ(Position(update, "PlayerRotateSystem"), 32u);
    EXPECT_EQ(Position(update, "WastedLabelSystem"), 35u);
    // The checks above pin a few names to fixed places, so an edit to the table itself shows up;
    // this loop compares the list with the table as it stands.
    for (std::size_t k = 0; k < UPDATE_SYSTEMS_ORDER.size(); ++k) EXPECT_EQ(update[k], UPDATE_SYSTEMS_ORDER[k]);
    EXPECT_EQ(update[36], "one-frame BeginDragHandlerComponent");
    EXPECT_EQ(update.back(), "one-frame Start");
    EXPECT_EQ(Entities::LateUpdateSystems()->Describe(), Lines{}) << "the late list's only system is not registered";
}

TEST_F(SystemCatalogTest, RegisteringTheSameSystemAgainChangesNothing) {
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    EXPECT_TRUE(SystemCatalog::IsRegistered("PlayerRotateSystem"));
    EXPECT_FALSE(SystemCatalog::IsRegistered("SwerveWalkSystem"));
    Entities::World();
    // One system, not two: the same type under the same name is accepted quietly. A different type
    // under that name stops the program, as the last test shows.
    EXPECT_EQ(Entities::UpdateSystems()->Describe().size(), 1u + 11u);
}

TEST_F(SystemCatalogTest, ResetForgetsEveryRegistration) {
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    SystemCatalog::Reset();
    EXPECT_FALSE(SystemCatalog::IsRegistered("PlayerRotateSystem"));
    Entities::World();
    // The 11 one-frame points remain because they do not come from the catalogue.
    EXPECT_EQ(Entities::UpdateSystems()->Describe().size(), 11u);
}

TEST_F(SystemCatalogTest, ASystemRegisteredAfterTheWorldWasBuiltWaitsForTheNextWorld) {
    Entities::World();
    // The capture must exist before the registration, which is when the warning is logged.
    LogCapture log;
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    EXPECT_TRUE(log.Contains("PlayerRotateSystem was registered after the entity world was built", LogLevel::Warning));
    // The list already built stays as it was, without the late system.
    EXPECT_EQ(Entities::UpdateSystems()->Describe().size(), 11u);

    // With the "Entities" object gone, the next call to World() builds afresh, and the
    // registration made too late for the first world is still in the catalogue.
    DestroyNow(*runtime.Find("Entities"));
    Entities::World();
    EXPECT_EQ(Entities::UpdateSystems()->Describe().front(), "PlayerRotateSystem");
}

namespace stray {
// A class whose name is not in the run-order table.
class PlayerTurnSystem final : public Probe<PlayerTurnSystem, Lurchway::Components::PlayerTag> {};
} // namespace stray

namespace rival {
// The same class name as the system in probes, but a different type. The namespace does not tell
// the two apart for the catalogue.
class PlayerRotateSystem final : public Probe<PlayerRotateSystem, Lurchway::Components::Swerve> {};
} // namespace rival

using SystemCatalogDeathTest = SystemCatalogTest;

// EXPECT_DEATH runs its statement in a child process, so the failed registration leaves this
// process and its catalogue as they were.
TEST_F(SystemCatalogDeathTest, ANameOutsideTheRunOrderStopsTheProgram) {
    EXPECT_DEATH(SystemCatalog::Register<stray::PlayerTurnSystem>(), "PlayerTurnSystem has no place in the run order");
}

TEST_F(SystemCatalogDeathTest, TwoSystemsUnderOneNameStopTheProgram) {
    // Done outside EXPECT_DEATH, so that the name is already taken when the child process tries
    // the second type.
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    EXPECT_DEATH(SystemCatalog::Register<rival::PlayerRotateSystem>(), "Two different systems are registered as PlayerRotateSystem");
    // This name does have a place in the order, so the missing factory is the only reason left to
    // stop.
    EXPECT_DEATH(SystemCatalog::Register("SwerveWalkSystem", nullptr), "without a factory");
}

} // namespace
} // namespace lurch::game::entities::testing
