// The knock-back collider: the human player's body gets the one-frame contact record for the
// entity systems and the direct call; a bot (no entity) gets the call alone; a knock-back that
// is under way goes on as it was.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/character/CharacterTypes.h"
#include "game/character/Player.h"
#include "game/entities/Entities.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityLink.h"
#include "game/entities/components/Tags.h"
#include "game/hazards/KnockbackCollider.h"

namespace lurch::game::hazards::testing {
namespace {

using character::Player;
using engine::core::SceneObject;
using Contact = Lurchway::Components::CollidingWithKnockbackObject;

// Builds a runner with a body and one limb, then hands the knock-back collider a contact on that
// limb and checks the runner's knock-back fields and the contact record on his entity. Compose has
// to come first in a test, because the pointers that Touch and the checks follow are null until it
// has run. Touch calls OnCollisionEnter itself, so no physics step or frame is needed and the
// results can be read straight after it.
class KnockbackColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        character::RegisterCharacterTypes();
        // A fixed seed makes whatever is drawn from the global generator repeat from run to run.
        engine::core::Random::Global().Seed(11);
    }

    // A runner's root with its body and one body part below it; `linked`: the part reaches the
    // root's entity through an EntityLink, as the human player's parts do.
    void Compose(bool linked, bool entityMade = true) {
        runtime.BeginBatch();
        SceneObject& root = runtime.CreateObject("Runner");
        runner = &root.AddComponent<Player>();
        runner->isPlayer = linked;
        runner->isBot = !linked;
        SceneObject& body = runtime.CreateObject("Body", &root.GetTransform());
        part = &runtime.CreateObject("leftLowerLeg", &body.GetTransform());
        if (linked) {
            keeper = &root.AddComponent<entities::Entity>();
            part->AddComponent<entities::EntityLink>().entity = keeper;
        }
        hazard = &runtime.CreateObject("Bin").AddComponent<KnockbackCollider>();
        runtime.EndBatch();
        // Kept apart from adding the component, so that a test can have an Entity component whose
        // entity is not made yet. A bot has no keeper and skips this whatever entityMade says.
        if (keeper && entityMade) keeper->Initialize();
    }
    void Touch(SceneObject& what) {
        engine::core::Collision contact;
        contact.sceneObject = &what;
        hazard->OnCollisionEnter(contact);
    }
    bool EntityTouched() const {
        // The order matters: keeper is null for a bot, and the world is asked about the contact
        // only once the entity is known to be live.
        return keeper && keeper->HasLiveEntity() && entities::Entities::World().Has<Contact>(keeper->entity);
    }

    engine::core::LogCapture log; // the bare body says what it lacks
    engine::core::Runtime runtime;
    Player* runner = nullptr;
    SceneObject* part = nullptr;
    entities::Entity* keeper = nullptr;
    KnockbackCollider* hazard = nullptr;
};

TEST_F(KnockbackColliderTest, ThePlayersBodyGetsTheEntityEventAndTheDirectCall) {
    Compose(true);
    runner->SetMovementState(Player::MovementState::Run);
    Touch(*part);
    EXPECT_TRUE(EntityTouched());
    EXPECT_TRUE(runner->knockback);
    EXPECT_EQ(runner->knockbackTimer, 0);
    EXPECT_TRUE(runner->knockbackRun);
    EXPECT_TRUE(runner->knockbackDirection == 0 || runner->knockbackDirection == 1);
    EXPECT_EQ(runner->hitBy.Get(), &hazard->GetSceneObject()) << "what hit him, for the knock-out replay";
}

TEST_F(KnockbackColliderTest, AKnockbackUnderWayIsNotRestarted) {
    Compose(true);
    runner->knockback = true;
    // 1.25 has an exact binary form, so the equality check below is sound. The run flag is set
    // against the Run state on purpose: a restart would turn it true and zero the timer.
    runner->knockbackTimer = 1.25f;
    runner->knockbackRun = false;
    runner->knockbackDirection = 1;
    runner->SetMovementState(Player::MovementState::Run);
    Touch(*part);
    EXPECT_EQ(runner->knockbackTimer, 1.25f);
    EXPECT_FALSE(runner->knockbackRun);
    EXPECT_EQ(runner->knockbackDirection, 1);
    EXPECT_TRUE(EntityTouched()) << "the entity systems keep their own count";
}

TEST_F(KnockbackColliderTest, ABotIsStaggeredWithoutAnEntity) {
    Compose(false);
    runner->SetMovementState(Player::MovementState::Walk);
    Touch(*part);
    EXPECT_TRUE(runner->knockback);
    EXPECT_FALSE(runner->knockbackRun);
}

TEST_F(KnockbackColliderTest, AnEntityNotYetMadeOrGoneIsSkippedAndTheBodyStillStaggers) {
    Compose(true, false);
    Touch(*part);
    EXPECT_FALSE(keeper->isInitialized);
    EXPECT_TRUE(runner->knockback);

    // Cleared because a knock-back under way is not restarted; the true checked at the end must
    // come from the second touch.
    runner->knockback = false;
    keeper->Initialize();
    // The handle is copied before the entity is destroyed, so the world can still be asked about
    // it after the touch.
    const engine::ecs::Entity made = keeper->entity;
    entities::Entities::World().DestroyEntity(made);
    Touch(*part);
    EXPECT_FALSE(entities::Entities::World().IsAlive(made));
    EXPECT_TRUE(runner->knockback);
}

TEST_F(KnockbackColliderTest, StreetObjectsAreNotStaggered) {
    Compose(true);
    // The crate has no parent, so there is no Player on it or above it to be found.
    SceneObject& crate = runtime.CreateObject("Crate");
    Touch(crate);
    EXPECT_FALSE(runner->knockback);
    EXPECT_FALSE(EntityTouched());
}

} // namespace
} // namespace lurch::game::hazards::testing
