/*
 * Answers the runner's questions about its race from scene fields and tells what the runner does.
 * Start settles the respawn points, which the nearest-point queries then search. Update turns key
 * presses into calls on the body, and LateUpdate compares the body's state with the values
 * remembered from the frame before, passing each change it reports to Say.
 */
#include "game/character/sandbox/RunnerSandbox.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/puppet/PuppetLog.h"
#include "game/character/Player.h"
#include "game/tuning/Level.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::character::sandbox {

using engine::core::Transform;
using engine::core::Vec3;
using engine::input::Input;
using engine::input::Key;
using entities::MovementState;

namespace {
const char* StateName(MovementState state) {
    switch (state) {
    case MovementState::Idle: return "Idle";
    case MovementState::Walk: return "Walk";
    case MovementState::Run: return "Run";
    case MovementState::None: break;
    }
    return "None";
}
} // namespace

void RunnerSandbox::Describe(engine::core::TypeBuilder<RunnerSandbox>& t) {
    t.Field("player", &RunnerSandbox::player)
        .Field("respawnPoints", &RunnerSandbox::respawnPoints)
        .Field("street", &RunnerSandbox::street)
        .Field("levelId", &RunnerSandbox::levelId)
        .Field("swerveRestore", &RunnerSandbox::swerveRestore)
        .Field("mainCamera", &RunnerSandbox::mainCamera)
        .Field("cameraController", &RunnerSandbox::cameraController)
        .Field("mainCameraTarget", &RunnerSandbox::mainCameraTarget)
        .Field("afterKilledCameraTarget", &RunnerSandbox::afterKilledCameraTarget)
        .Field("playerLeftHandFinishPosition", &RunnerSandbox::playerLeftHandFinishPosition)
        .Field("finishCameraPosition", &RunnerSandbox::finishCameraPosition)
        .Field("keys", &RunnerSandbox::keys);
}

void RunnerSandbox::Start() {
    // The street lays itself out when the scene wakes, after references were read.
    if (respawnPoints.empty() && street) respawnPoints = street->RespawnPoints();
    if (respawnPoints.empty()) engine::core::Log::Warning(GetSceneObject().Path() + ": no respawn points");
}

tuning::SwerveRestore RunnerSandbox::CurrentLevelSwerveRestore() const {
    const auto& restores = tuning::RemoteSettingsValues::PARSED_LEVELS3;
    // The two parsed lists share their indices: a level found at index 2 of PARSED_LEVELS takes
    // entry 2 of PARSED_LEVELS3. If that list is absent, or the index is negative or past its end,
    // the scene's own values apply.
    const int index = tuning::Level::FindLevelIdx(levelId, tuning::RemoteSettingsValues::PARSED_LEVELS);
    if (restores && index >= 0 && index < int(restores->size())) return (*restores)[size_t(index)];
    return swerveRestore;
}

Transform* RunnerSandbox::GetNearestRespawnPoint(const Vec3& position) const {
    const int index = GetNearestRespawnPointIndex(position);
    return index < 0 ? nullptr : respawnPoints[size_t(index)].Get();
}

// Scans every point in a straight line from the position. For points at z = 0, 10 and 20 and a
// position at z = 14, the distances are 14, 4 and 6, so the result is 1. Empty references are
// skipped but still count in the index; if none is usable the result is -1.
int RunnerSandbox::GetNearestRespawnPointIndex(const Vec3& position) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < respawnPoints.size(); ++i) {
        const Transform* point = respawnPoints[i].Get();
        if (!point) continue;
        const float d = glm::distance(point->Position(), position);
        // The strict comparison keeps the earlier point on a tie.
        if (d < bestDistance) bestDistance = d, best = int(i);
    }
    return best;
}

void RunnerSandbox::ShowSlowDownTutorialView() {
    // The body may ask repeatedly; the hint is logged once in the sandbox's life.
    if (tutorialOffered) return;
    tutorialOffered = true;
    Say("the slow-down hint is due (the run swerve clock passed its time)");
}

void RunnerSandbox::Say(const std::string& what) const {
    // Lines carry the runner's path, or the sandbox's own when no runner is set.
    const Player* body = player.Get();
    const std::string who = body ? body->GetSceneObject().Path() : GetSceneObject().Path();
    engine::core::Log::Info(engine::core::Format("{0}: {1} at {2} s", who, what,
                                                 engine::puppet::PuppetLog::Seconds(GetRuntime().GetTime().time)));
}

void RunnerSandbox::Update() {
    Player* body = player.Get();
    if (!body) return;
    if (keys) {
        // Kill comes before respawn, so K and R pressed in the same frame leave the body alive,
        // and LateUpdate sees no change in the killed flag.
        if (Input::GetKeyDown(Key::K)) body->Kill();
        if (Input::GetKeyDown(Key::R)) body->RespawnOnNavmesh();
        if (Input::GetKeyDown(Key::B)) body->Knockback();
    }
}

// After every Update, so a change is told in the frame it happened.
void RunnerSandbox::LateUpdate() {
    const Player* body = player.Get();
    if (!body) return;
    // lastState begins as None, so the runner's first real state is logged too, as "None -> Idle"
    // for example.
    if (body->movementState != lastState) {
        Say(engine::core::Format("movement {0} -> {1}", StateName(lastState), StateName(body->movementState)));
        lastState = body->movementState;
    }
    // A swerve time of 0 means no swerving; without the first test any running timer would count
    // as one. With a time of 4, a timer at 4.1 is swerving.
    const bool swerving = body->swerveRunTime > 0 && body->swerveRunTimer > body->swerveRunTime;
    // Only the start of a swerve is told, so the remembered value must be updated every frame for
    // the next one to be noticed. The knock-back below works the same way.
    if (swerving && !lastSwerving) Say(body->swerveRunDirection == 0 ? "swerves left" : "swerves right");
    lastSwerving = swerving;
    if (body->knockback && !lastKnockback) Say(body->knockbackRun ? "staggers back from a run" : "staggers back");
    lastKnockback = body->knockback;
    if (body->killed != lastKilled) {
        // The flag falls when RespawnOnNavmesh clears it, hence the wording.
        Say(body->killed ? "killed" : "respawned on the navigation mesh");
        lastKilled = body->killed;
    }
}

} // namespace lurch::game::character::sandbox
