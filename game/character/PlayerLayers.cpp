// The body's animator layers and variants, and its turning by the stick. The weight rules are
// the entity systems' own, applied to the body's record.
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/character/Player.h"
#include "game/entities/systems/LayerWeights.h"
#include "game/entities/systems/RandomProperty.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::character {

using engine::core::Time;
namespace rules = entities::systems;

void Player::RotateFromJoystick() {
    // The stick turns the model only while the balance behaviour is in its Puppet state and no
    // stand-up is playing, so a fallen body is not spun round.
    if (!behaviourPuppet || behaviourPuppet->GetState() != engine::puppet::BehaviourPuppet::State::Puppet) return;
    if (standUpProcess != 0) return;
    engine::core::Transform* model = playerModel.Get();
    if (!model || !joystick) return;
    playerRotateEulers = model->LocalEulerAngles();
    // The angles are read back from the model each frame, so turns made elsewhere are kept. Were
    // MAN_ROTATION 120, a stick at 0.5 over 0.02 seconds would add 1.2 to the yaw.
    playerRotateEulers.y += joystick->value.x * tuning::RemoteSettingsValues::MAN_ROTATION * Time::DeltaTime();
    model->SetLocalEulerAngles(playerRotateEulers);
}

void Player::UpdateIdleStateWeights() { rules::StepIdleStateLayers(weights, animator.Get(), Time::DeltaTime()); }
void Player::UpdateWalkStateWeights() { rules::StepWalkStateLayers(weights, animator.Get(), Time::DeltaTime()); }
void Player::UpdateRunStateWeights() { rules::StepRunStateLayers(weights, animator.Get(), Time::DeltaTime()); }

void Player::IncreaseKnockbackWeights() {
    rules::StepKnockbackLayers(weights, animator.Get(), knockbackRun, knockbackDirection, Time::DeltaTime());
}

void Player::DecreaseKnockbackWeights() { rules::LowerKnockbackLayers(weights, animator.Get(), Time::DeltaTime()); }

void Player::SwerweWeightSystem() {
    // A clock must be strictly past its limit to swerve. DecreaseSwerveRunTimer caps the run clock
    // at the limit, so the first drained frame already ends the run swerve.
    rules::StepSwerveLayers(weights, animator.Get(), swerveWalkTimer > swerveWalkTime, swerveWalkDirection,
                            swerveRunTimer > swerveRunTime, swerveRunDirection, Time::DeltaTime());
}

void Player::RandomIdleAnimatorProperty() {
    rules::AdvanceRandomProperty(updateRandomIdleAnimatorProperty, Time::DeltaTime());
    if (animator) animator->SetInt("random_idle", updateRandomIdleAnimatorProperty.randomValue);
}

void Player::RandomWalkAnimatorProperty() {
    RandomAnimatorProperty& walk = updateRandomWalkAnimatorProperty;
    walk.timer += Time::DeltaTime();
    if (walk.timer >= walk.interval) {
        // Restarted from zero, not reduced by the interval, so a late frame's overshoot is
        // dropped; a failed draw also waits a full interval.
        walk.timer = 0;
        const int i = GetRandomWeightedIndex(walkAnimationsWeights);
        if (i >= 0 && i < int(walk.availableValues.size())) {
            walk.randomValue = walk.availableValues[std::size_t(i)];
        } else if (!warnedBadWalkIndex) {
            // The scene's weights and values disagree (Start said how); the variant stays.
            warnedBadWalkIndex = true;
            engine::core::Log::Error("Player on " + GetSceneObject().Path() + ": walk variant " + std::to_string(i) +
                                     " drawn from walkAnimationsWeights is not in "
                                     "updateRandomWalkAnimatorProperty.availableValues");
        }
    }
    if (animator) animator->SetInt("random_walk", walk.randomValue);
}

// The first pass sums the usable weights, the second adds up their shares until the draw is
// reached. Weights 1, 0, 3 give running totals 0.25 and 1: a draw of 0.2 yields index 0, one of
// 0.6 yields index 2.
int Player::GetRandomWeightedIndex(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        if (std::isnan(w) || w < 0) continue;
        // Caught before summing, as an infinite sum would turn the shares into zero or not a
        // number. Among several, the first wins.
        if (w == std::numeric_limits<float>::infinity()) return int(i);
        sum += w;
    }
    const float r = engine::core::Random::Global().Value01();
    float total = 0;
    int last = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        // Zero is skipped here as well, or a draw of exactly 0 would pick a leading zero weight.
        // With no positive weight the division is never reached and last stays -1.
        if (std::isnan(w) || w <= 0) continue;
        total += w / sum;
        last = int(i);
        if (total >= r) return last;
    }
    // Rounding can leave the running total a hair below a draw of 1: that draw belongs to the
    // last positive weight.
    return last;
}

} // namespace lurch::game::character
