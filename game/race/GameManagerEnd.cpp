// The two ends of a race for the human player: knocked out (the picture drains, the camera
// backs off, then the wasted countdown offers a respawn) and finished (the camera swings to
// the finish view and the limp body is led by its left hand, then the result table).
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/Puppet.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/OrbitCameraController.h"
#include "game/race/GameManager.h"
#include "game/ui/DrunkStrengthPanel.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/ResultTableView.h"
#include "game/ui/WastedCountdownView.h"

namespace lurch::game::race {

using engine::core::Coroutine;
using engine::core::NextFrame;
using engine::core::Time;
using engine::core::Vec3;

namespace {
constexpr float WASTED_TIME = 4;          // seconds of real time
constexpr float FINISH_SWING_TIME = 2.5f; // seconds of game time
constexpr float FINISH_HOLD_TIME = 1;
constexpr float FINISH_PULL_TIME = 3;

float Blend(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

void GameManager::PlayerKilled() {
    if (wasted) return;
    wasted = true;
    if (ui::DrunkStrengthPanel* strength = drunkStrengthPanel.Get()) strength->Hide();
    if (ui::RectTransformLerp* label = wastedLabel.Get()) label->Show();
    if (engine::core::SceneObject* canvas = joystickCanvas.Get()) canvas->SetActive(false);
    AnimateWastedBlackScreen();
}

void GameManager::AnimateWastedBlackScreen() {
    if (animateWastedBlackScreenCor != 0) return;
    animateWastedBlackScreenCor = StartCoroutine(WastedBlackScreen());
}

// In real time: the lethal hit may have slowed the game down.
Coroutine GameManager::WastedBlackScreen() {
    if (engine::audio::AudioSource* sound = wastedSound.Get()) sound->Play();
    if (camera::OrbitCameraController* rig = cameraController.Get()) rig->maxDistance = 11;
    for (float e = 0; e < WASTED_TIME; e += Time::UnscaledDeltaTime()) {
        const float t = e * 0.25f;
        // The grading may be switched off (or the volume gone); the camera still moves.
        if (engine::render::PostProcessVolume* volume = postProcessVolume.Get())
            if (engine::render::ColorGrading* grading = volume->TryGetColorGrading())
                grading->saturation = Blend(50, -100, t);
        if (camera::OrbitCameraController* rig = cameraController.Get()) rig->distanceTarget = Blend(5, 11, t);
        if (camera::CameraFollow* follow = cameraFollow.Get()) follow->y = Blend(follow->GetStartY(), 60, t);
        co_await NextFrame();
    }
    if (ui::WastedCountdownView* countdown = wastedCountdownView.Get()) countdown->Show();
}

void GameManager::PlayerFinished() {
    if (ui::DrunkStrengthPanel* strength = drunkStrengthPanel.Get()) strength->Hide();
    AnimateFinish();
}

void GameManager::AnimateFinish() { StartCoroutine(Finish()); }

// The rig builds the ragdoll as the scene wakes, so a scene file cannot name its bodies: the
// ones left empty are taken from the player's puppet.
void GameManager::TakePlayerBodies() {
    const character::Player* body = player.Get();
    if (!body) return;
    if (playerRigidbodies.empty()) playerRigidbodies = body->rigidbodies;
    if (engine::puppet::Puppet* puppet = body->puppet.Get(); puppet && !playerLeftHand)
        if (const int hand = puppet->MuscleIndex(engine::puppet::HumanoidRig::LEFT_HAND_BODY); hand >= 0)
            playerLeftHand = puppet->Body(hand);
}

// In game time, about 6.5 s from the finish line to the result table.
Coroutine GameManager::Finish() {
    TakePlayerBodies();
    for (float timer = 0; timer < FINISH_SWING_TIME; timer += Time::DeltaTime()) {
        finishCameraPositionWeight = timer / FINISH_SWING_TIME;
        co_await NextFrame();
    }
    finishCameraPositionWeight = 1;
    co_await engine::core::WaitForSeconds(FINISH_HOLD_TIME);

    // Without mass the ragdoll follows wherever its hand is led.
    for (const auto& body : playerRigidbodies)
        if (body) body->SetMass(0);
    engine::physics::Rigidbody* hand = playerLeftHand.Get();
    const Vec3 start = hand ? hand->GetTransform().Position() : Vec3(0.0f);
    if (engine::core::Transform* anchor = playerLeftHandJointTransform.Get()) anchor->SetPosition(start);
    if (engine::physics::Joint* joint = playerLeftHandJoint.Get()) joint->SetConnectedBody(hand);

    for (float timer = 0; timer < FINISH_PULL_TIME; timer += Time::DeltaTime()) {
        engine::core::Transform* anchor = playerLeftHandJointTransform.Get();
        const engine::core::Transform* goal = playerLeftHandFinishPosition.Get();
        if (anchor && goal) anchor->SetPosition(glm::mix(start, goal->Position(), timer / FINISH_PULL_TIME));
        co_await NextFrame();
    }
    engine::core::Transform* anchor = playerLeftHandJointTransform.Get();
    if (const engine::core::Transform* goal = playerLeftHandFinishPosition.Get(); anchor && goal)
        anchor->SetPosition(goal->Position());
    playGameTimer = false;
    if (ui::ResultTableView* results = resultTableView.Get()) results->Show();
}

} // namespace lurch::game::race
