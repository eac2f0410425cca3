// The body's hits and its life: knock-back, kill, the two respawns, balance, and the turn to
// the finish after getting up.
#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "game/camera/OrbitCameraController.h"
#include "game/character/Player.h"

namespace lurch::game::character {

using engine::core::Quat;
using engine::core::Random;
using engine::core::Transform;
using engine::core::Vec3;

void Player::Knockback() {
    // A hit during a stagger is ignored: it neither restarts the timer nor draws a new side.
    if (knockback) return;
    knockback = true;
    knockbackTimer = 0;
    // Taken at the moment of the hit, so a later change of movement state does not alter which
    // stagger this is.
    knockbackRun = movementState == MovementState::Run;
    knockbackDirection = Random::Global().Side();
}

void Player::PointCameraAt(Transform* target) const {
    if (!gameManager) return;
    if (camera::OrbitCameraController* rig = gameManager->CameraController()) rig->target = target;
}

// Does nothing on a body already killed; RespawnOnNavmesh clears the flag and so allows the next
// kill. Only the human runner's death moves the camera.
void Player::Kill() {
    if (killed) return;
    if (isPlayer && gameManager) PointCameraAt(gameManager->AfterKilledCameraTarget());
    killed = true;
    if (puppet) puppet->Kill();
}

// Puts the body back at its own respawn point, standing idle, without asking the race for the
// nearest one. With no respawn point set, the states are still reset but the body stays where it
// is.
void Player::Respawn() {
    SetMovementState(MovementState::Idle);
    if (puppet) puppet->SetState(engine::puppet::PuppetState::Alive);
    if (animator) animator->Play("Idle", 0, 0);
    if (behaviourPuppet) behaviourPuppet->SetState(engine::puppet::BehaviourPuppet::State::Puppet);
    if (puppet && respawnPoint) puppet->Teleport(respawnPoint->Position(), respawnPoint->Rotation());
}

// Revives the body at the race's respawn point nearest to the model, or at its own when the race
// gives none. With neither, it is not moved, yet it still counts as alive again and the camera
// returns.
void Player::RespawnOnNavmesh() {
    if (puppet) puppet->SetState(engine::puppet::PuppetState::Alive);
    const Vec3 from = playerModel ? playerModel->Position() : GetTransform().Position();
    const Transform* point = gameManager ? gameManager->GetNearestRespawnPoint(from) : nullptr;
    if (!point) point = respawnPoint.Get();
    if (point && puppet) {
        Vec3 position = point->Position();
        engine::navigation::NavMeshHit hit;
        if (engine::navigation::NavMesh::SamplePosition(position, 35, &hit)) {
            position = hit.position;
        } else {
            // Off the mesh the point itself is still the best guess of a place on the street.
            engine::core::Log::Warning("Player on " + GetSceneObject().Path() + ": no navigation mesh within 35 of respawn point " +
                                       point->GetSceneObject().Path() + "; respawning on the point itself");
        }
        // The body's own respawn point, when set, decides the heading even if the position came
        // from another point.
        const Quat rotation = respawnPoint ? respawnPoint->Rotation() : point->Rotation();
        puppet->Teleport(position, rotation);
    }
    killed = false;
    if (isPlayer && gameManager) PointCameraAt(gameManager->MainCameraTarget());
}

void Player::OnLeftWorld() {
    const Vec3 at = playerModel ? playerModel->Position() : GetTransform().Position();
    engine::core::Log::Info(engine::core::Format("{0}: left the world at ({1}, {2}, {3}); put back on the navigation mesh",
                                                 GetSceneObject().Path(), at.x, at.y, at.z));
    RespawnOnNavmesh();
}

// The flag and timer are set before the checks for sound, so a missing camera, model or audio
// source silences the fall without losing the state.
void Player::OnLoseBalance() {
    if (loseBalance) return;
    loseBalance = true;
    unbalanceTimer = 0;
    const engine::render::Camera* view = gameManager ? gameManager->MainCamera() : nullptr;
    engine::audio::AudioSource* source = loseBalanceAudioSource.Get();
    if (!view || !playerModel || !source || loseBalanceSounds.empty()) return;
    // Off screen the fall is silent.
    const Vec3 seen = view->WorldToViewportPoint(playerModel->Position());
    // Viewport x and y run from 0 to 1 across the screen, and z is the distance in front of the
    // camera. A model at (0.5, 1.2, 8) is above the top edge, so it makes no sound.
    const bool onScreen = seen.z > 0 && seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1;
    if (!onScreen) return;
    source->clip = loseBalanceSounds[std::size_t(Random::Global().Range(0, int(loseBalanceSounds.size())))];
    source->Play();
}

void Player::OnRegainBalance() {
    loseBalance = false;
    unbalanceTimer = 0;
    // The mask and the flag below are reset together, so the flag does not outlast the mask it
    // belongs to.
    if (behaviourPuppet) behaviourPuppet->collisionLayers = defaultLayerMask;
    forceGetUpLayerMaskSetted = false;
}

void Player::RotateToFinish() {
    // Two turns running at once would both write the model's rotation each frame, so the earlier
    // one is stopped first.
    if (rotateToFinishSequence) StopCoroutine(rotateToFinishSequence);
    rotateToFinishSequence = 0;
    rotateToFinishSequence = StartCoroutine(rotateToFinish());
}

namespace {

// The normalised linear blend, along the shorter way round.
Quat Nlerp(const Quat& from, Quat to, float t) {
    // q and -q are the same rotation; flipping the sign when the dot product is negative keeps the
    // blend from going the long way.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

} // namespace

engine::core::Coroutine Player::rotateToFinish() {
    RaceContext* race = gameManager.Get();
    if (!playerModel || !race || race->RespawnPoints().empty()) co_return;
    const Vec3 from = playerModel->Position();
    const auto& points = race->RespawnPoints();
    const int n = int(points.size());
    const int i = race->GetNearestRespawnPointIndex(from);
    // Aims one point past the nearest, so the runner never turns back to a point just passed. With
    // 5 points, nearest 1 gives point 2, and nearest 4, the last, gives the hand point at the
    // finish. An index of -1 gives point 0.
    const Transform* target = i == n - 1 ? race->PlayerLeftHandFinishPosition()
                                         : points[std::size_t(std::clamp(i + 1, 0, n - 1))].Get();
    if (!target) co_return;
    directionToFinish = target->Position() - from;
    // Dropping the height leaves a pure heading, so the body stays upright on a slope.
    directionToFinish.y = 0;
    // Standing on the target there is no way to face: keep the heading.
    if (glm::length(directionToFinish) < 1e-6f) co_return;
    rotationToFinish = glm::quatLookAtLH(glm::normalize(directionToFinish), Vec3(0, 1, 0));

    float timer = 0;
    while (timer < 1) {
        t = timer;
        timer += engine::core::Time::DeltaTime();
        // Fetched anew after every wait, because the model may be destroyed while the coroutine is
        // suspended.
        Transform* model = playerModel.Get();
        if (!model) break;
        // Blends from the current rotation, not the starting one, so the turn closes faster than t
        // suggests. At 0.1 s a frame, t runs 0, 0.1, 0.2, 0.3, and about 0.9 * 0.8 * 0.7 = 0.5 of
        // the angle is left after four steps.
        model->SetRotation(Nlerp(model->Rotation(), rotationToFinish, t));
        co_await engine::core::NextFrame();
    }
    // The last t is below 1, so the exact heading is set here.
    if (Transform* model = playerModel.Get()) model->SetRotation(rotationToFinish);
    rotateToFinishSequence = 0;
}

} // namespace lurch::game::character
