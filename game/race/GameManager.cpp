/*
 * Runs a race from the first menu to the camera pose of each frame. Two outside events, the parsed
 * level list and the loaded location, together open the menu or a chosen level; StartGame() then
 * leads through the finish-view coroutine to the countdown, and BeginGameCountdownFinished()
 * applies the level's settings and lets the player and bots go. Update() advances the race and
 * policeman clocks and switches obstacles by distance, while LateUpdate() blends the camera using
 * the weight the coroutine writes. Level settings come from the shared tuning values, and some are
 * written back there.
 */
#include "game/race/GameManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/audio/MusicPlayer.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/OrbitCameraController.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/hazards/ObstacleObject.h"
#include "game/hazards/ObstaclesSpawner.h"
#include "game/race/Location.h"
#include "game/race/LocationManager.h"
#include "game/rivals/Bot.h"
#include "game/rivals/BotControlPoint.h"
#include "game/rivals/BotNicknames.h"
#include "game/rivals/BotRandomMascotTed.h"
#include "game/skins/SkinManager.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/BeginGameCloudBeerSprite.h"
#include "game/ui/BeginGameCountDown.h"
#include "game/ui/DrunkStrengthPanel.h"
#include "game/ui/FinishBottlesView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/ResultTableView.h"
#include "game/ui/SlowDownTutorialView.h"
#include "game/ui/TapToRunTutorialView.h"
#include "game/ui/WastedCountdownView.h"

namespace lurch::game::race {

using engine::core::Coroutine;
using engine::core::Log;
using engine::core::NextFrame;
using engine::core::Time;
using engine::core::Transform;
using engine::core::Vec3;
using engine::core::WaitForSeconds;
using engine::storage::Prefs;
using tuning::RemoteSettingsValues;

namespace {

// The one slot behind Instance(). It holds a Ref made on first use, and Instance() returns null
// before the first Awake() and after the registered manager is destroyed.
engine::core::Ref<GameManager>& Current() {
    static engine::core::Ref<GameManager> current;
    return current;
}

// The gates' clip; the opening show rewinds it by name to show them closed again.
constexpr const char* GATES_OPEN_CLIP = "FreeBeerGatesOpen";

// Lets a list shorter than the level list serve every level: with 3 entries, index 1 gives entry 1
// and index 7 gives entry 2. The list must not be empty, since the upper bound would be -1 and
// below the lower one; ApplyLevel() tests for that before each call.
template <class T> const T& EntryFor(const std::vector<T>& list, int levelIndex) {
    return list[size_t(std::clamp(levelIndex, 0, int(list.size()) - 1))];
}

} // namespace

void GameManager::Describe(engine::core::TypeBuilder<GameManager>& t) {
    t.Field("player", &GameManager::player)
        .Field("playerLeftHand", &GameManager::playerLeftHand)
        .Field("playerLeftHandFinishPosition", &GameManager::playerLeftHandFinishPosition)
        .Field("playerLeftHandJoint", &GameManager::playerLeftHandJoint)
        .Field("playerLeftHandJointTransform", &GameManager::playerLeftHandJointTransform)
        .Field("playerRigidbodies", &GameManager::playerRigidbodies)
        .Field("mainCameraTarget", &GameManager::mainCameraTarget)
        .Field("afterKilledCameraTarget", &GameManager::afterKilledCameraTarget)
        .Field("joystick", &GameManager::joystick)
        .Field("joystickCanvas", &GameManager::joystickCanvas)
        .Field("mainCamera", &GameManager::mainCamera)
        .Field("cameraController", &GameManager::cameraController)
        .Field("cameraFollow", &GameManager::cameraFollow)
        .Field("cameraTransform", &GameManager::cameraTransform)
        .Field("finishCameraPosition", &GameManager::finishCameraPosition)
        .Field("finishCameraPositionWeight", &GameManager::finishCameraPositionWeight)
        .Field("mainMenuView", &GameManager::mainMenuView)
        .Field("resultTableView", &GameManager::resultTableView)
        .Field("finishBottlesView", &GameManager::finishBottlesView)
        .Field("wastedLabel", &GameManager::wastedLabel)
        .Field("wasted", &GameManager::wasted)
        .Field("wastedCountdownView", &GameManager::wastedCountdownView)
        .Field("bots", &GameManager::bots)
        .Field("botControlPoints", &GameManager::botControlPoints)
        .Field("botNicknames", &GameManager::botNicknames)
        .Field("allPlayers", &GameManager::allPlayers)
        .Field("respawnPoints", &GameManager::respawnPoints)
        .Field("postProcessVolume", &GameManager::postProcessVolume)
        .Field("beginGameCountdown", &GameManager::beginGameCountdown)
        .Field("cloudBeerSprite", &GameManager::cloudBeerSprite)
        .Field("freeBeerGatesOpenAnimation", &GameManager::freeBeerGatesOpenAnimation)
        .Field("gameTimer", &GameManager::gameTimer)
        .Field("playGameTimer", &GameManager::playGameTimer)
        .Field("policemanSpawnTime", &GameManager::policemanSpawnTime)
        .Field("policemanSpawnTimer", &GameManager::policemanSpawnTimer)
        .Field("playPolicemanTimer", &GameManager::playPolicemanTimer)
        .Field("policemanSpawnPosition", &GameManager::policemanSpawnPosition)
        .Field("policemanPrefab", &GameManager::policemanPrefab)
        .Field("currentLevelId", &GameManager::currentLevelId)
        .Field("levelsParsed", &GameManager::levelsParsed)
        .Field("initialLocationLoaded", &GameManager::initialLocationLoaded)
        .Field("startParametersHandled", &GameManager::startParametersHandled)
        .Field("currentLevel", &GameManager::currentLevel)
        .Field("currentLevelDiff", &GameManager::currentLevelDiff)
        .Field("currentLevelSwerveRestore", &GameManager::currentLevelSwerveRestore)
        .Field("currentLevelText", &GameManager::currentLevelText)
        .Field("currentLevelRect", &GameManager::currentLevelRect)
        .Field("drunkStrengthPanel", &GameManager::drunkStrengthPanel)
        .Field("botRandomMascotTed", &GameManager::botRandomMascotTed)
        .Field("tapToRunTutorialView", &GameManager::tapToRunTutorialView)
        .Field("tapToRunTutorialViewIsShowed", &GameManager::tapToRunTutorialViewIsShowed)
        .Field("slowDownTutorialView", &GameManager::slowDownTutorialView)
        .Field("slowDownTutorialViewIsShowed", &GameManager::slowDownTutorialViewIsShowed)
        .Field("obstacles", &GameManager::obstacles)
        .Field("obstacleDisableDistance", &GameManager::obstacleDisableDistance)
        .Field("wastedSound", &GameManager::wastedSound)
        .Field("beginGameCountdownSound", &GameManager::beginGameCountdownSound)
        .Method("OnLevelsParsed", &GameManager::OnLevelsParsed)
        .Method("OnInitialLocationLoaded", &GameManager::OnInitialLocationLoaded)
        .Method("HandleGameStartParameters", &GameManager::HandleGameStartParameters)
        .Method("StartGame", &GameManager::StartGame)
        .Method("BeginGameCameraShowFinish", &GameManager::BeginGameCameraShowFinish)
        .Method("BeginGameCountDown", &GameManager::BeginGameCountDown)
        .Method("BeginGameCountdownFinished", &GameManager::BeginGameCountdownFinished)
        .Method("ShowTapToRunTutorialView", &GameManager::ShowTapToRunTutorialView)
        .Method("ShowSlowDownTutorialView", &GameManager::ShowSlowDownTutorialView)
        .Method("PlayerKilled", &GameManager::PlayerKilled)
        .Method("AnimateWastedBlackScreen", &GameManager::AnimateWastedBlackScreen)
        .Method("PlayerFinished", &GameManager::PlayerFinished)
        .Method("AnimateFinish", &GameManager::AnimateFinish);
}

GameManager::GameManager() {
    knockedOutPlayers.reserve(10);
    finishedPlayers.reserve(10);
}

GameManager* GameManager::Instance() { return Current().Get(); }

void GameManager::Awake() {
    RaceContext::Awake();
    // The latest manager to wake takes the slot, even if an earlier one is still there.
    Current().Reset(this);
}

void GameManager::OnDestroy() {
    RaceContext::OnDestroy();
    // When a new manager has woken before the old one is destroyed, the slot already belongs to
    // the new one and must be left alone.
    if (Current().Get() == this) Current().Reset();
}

void GameManager::Start() {
    Time::SetTargetFrameRate(300);
    // The mere presence of the key means shown; its value is not read.
    tapToRunTutorialViewIsShowed = Prefs::HasKey(TAP_TO_RUN_TUTORIAL_KEY);
    slowDownTutorialViewIsShowed = Prefs::HasKey(SLOW_DOWN_TUTORIAL_KEY);
}

camera::OrbitCameraController* GameManager::CameraController() const { return cameraController.Get(); }

// The level list and the location may arrive in either order. Each handler raises its own flag and
// then tries HandleGameStartParameters(), which goes ahead only on the call that finds both
// raised.
void GameManager::OnLevelsParsed() {
    levelsParsed = true;
    CheckLevelLocations();
    HandleGameStartParameters();
}

void GameManager::OnInitialLocationLoaded() {
    initialLocationLoaded = true;
    HandleGameStartParameters();
}

// Said once per parse, so a level list that names a street the game does not have is caught
// when it arrives rather than when somebody picks that level.
void GameManager::CheckLevelLocations() const {
    const LocationManager* manager = LocationManager::Instance();
    const auto& levels = RemoteSettingsValues::PARSED_LEVELS;
    if (!manager || !levels) return;
    for (const tuning::Level& level : *levels)
        if (!Location::FindLocationById(level.Location, manager->locations))
            Log::Error(engine::core::Format("level list: level {0} has Location {1}, which is not in "
                                            "LocationManager.locations ({2})",
                                            level.Id, level.Location, manager->GetSceneObject().Path()));
}

void GameManager::HandleGameStartParameters() {
    // The first flag makes this a one-time step, so a level list parsed again later does not
    // reopen the menu or restart a level over a running race.
    if (startParametersHandled || !levelsParsed || !initialLocationLoaded) return;
    startParametersHandled = true;
    if (!GameStartParameters) {
        ShowMainMenu();
        return;
    }
    // Copied because the branches below reset the stored value before they use it. The flags are
    // tested in order, so opening the levels menu wins over a restart, and a restart over the next
    // level.
    const race::GameStartParameters parameters = *GameStartParameters;
    if (parameters.autoOpenLevelsMenu) {
        GameStartParameters.reset();
        ShowMainMenu();
        if (ui::MainMenuView* menu = mainMenuView.Get()) menu->TapToPlay();
    } else if (parameters.restartLevel) {
        GameStartParameters.reset();
        SelectStartLevel(parameters.levelToRestart);
    } else if (parameters.nextLevel) {
        GameStartParameters.reset();
        SelectStartLevel(parameters.levelNext);
    } else {
        ShowMainMenu();
    }
}

void GameManager::SelectStartLevel(std::int32_t levelId) {
    // An Id of 0 is treated as no such level. When LevelSelected() returns true this method is
    // done; an unknown level, a missing manager or a refusal falls through to the main menu, so
    // the player is not left without a screen.
    const tuning::Level level = tuning::Level::FindLevelById(levelId, RemoteSettingsValues::PARSED_LEVELS);
    LocationManager* manager = LocationManager::Instance();
    if (level.Id != 0 && manager && manager->LevelSelected(*this, level)) return;
    if (level.Id != 0 && !manager) Log::Error(GetSceneObject().Path() + ": no LocationManager to start level " + std::to_string(levelId));
    ShowMainMenu();
}

void GameManager::ShowMainMenu() {
    if (ui::MainMenuView* menu = mainMenuView.Get()) menu->Show();
    audio::MusicPlayer::MenuShown();
}

void GameManager::StartGame() {
    audio::MusicPlayer::RaceStarted();
    if (rivals::BotRandomMascotTed* lottery = botRandomMascotTed.Get()) lottery->Apply();
    BeginGameCameraShowFinish();
}

void GameManager::BeginGameCameraShowFinish() {
    // A show still in progress is stopped first; otherwise two coroutines would both write
    // finishCameraPositionWeight and each would start a countdown. An id of 0 stands for no show.
    if (beginGameCameraShowFinishCo != 0) StopCoroutine(beginGameCameraShowFinishCo);
    beginGameCameraShowFinishCo = StartCoroutine(CameraShowFinish());
}

// The opening show, in game time: the finish view, the gates open, the swing back (5.5 s).
Coroutine GameManager::CameraShowFinish() {
    if (ui::MainMenuView* menu = mainMenuView.Get()) menu->Hide();
    if (engine::ui::Text* text = currentLevelText.Get()) text->text = std::to_string(currentLevelId);
    if (ui::RectTransformLerp* label = currentLevelRect.Get()) label->Show();
    // Full weight makes LateUpdate() put the camera at finishCameraPosition, if that is set, for
    // the 3.5 s until the swing begins.
    finishCameraPositionWeight = 1;
    co_await WaitForSeconds(0.5f);
    if (engine::animation::ClipPlayer* gates = freeBeerGatesOpenAnimation.Get()) gates->Play();
    co_await WaitForSeconds(3);
    // The weight falls from 1 to 0 over 2 s, whatever the frame rate: half way, at c = 1, it is
    // 0.5.
    for (float c = 2; c > 0; c -= Time::DeltaTime()) {
        finishCameraPositionWeight = c * 0.5f;
        co_await NextFrame();
    }
    if (ui::RectTransformLerp* label = currentLevelRect.Get()) label->Hide();
    // The loop's last weight is still above 0, for example 0.005 at c = 0.01, so the exact 0 that
    // gives the pure rig pose is set here.
    finishCameraPositionWeight = 0;
    if (engine::animation::ClipPlayer* gates = freeBeerGatesOpenAnimation.Get()) {
        // Shows the first pose of the clip, the gates closed, and leaves it standing.
        gates->SetNormalizedTime(GATES_OPEN_CLIP, 0);
        gates->Play(GATES_OPEN_CLIP);
        // Sampled before the stop, so that the pose set above reaches the gates.
        gates->Sample();
        gates->Stop();
    }
    // Cleared before the countdown, because this coroutine is finishing and a later
    // BeginGameCameraShowFinish() must not try to stop it.
    beginGameCameraShowFinishCo = 0;
    BeginGameCountDown();
}

void GameManager::BeginGameCountDown() {
    if (engine::audio::AudioSource* sound = beginGameCountdownSound.Get()) sound->Play();
    if (ui::BeginGameCloudBeerSprite* billboard = cloudBeerSprite.Get()) billboard->Show();
    if (ui::BeginGameCountDown* countdown = beginGameCountdown.Get())
        if (engine::animation::ClipPlayer* clip = countdown->animator.Get()) clip->Play();
    if (camera::OrbitCameraController* rig = cameraController.Get()) rig->AnimateX(90, 270, 1);
    obstacles.clear();
    if (auto* spawner = GetRuntime().FindObjectOfType<hazards::ObstaclesSpawner>()) spawner->Respawn();
    // The race clock runs from the beginning of the countdown, while the policeman's clock waits
    // for ApplyLevel().
    playGameTimer = true;
    // One or two different bots never stop (all of them when there are fewer).
    std::vector<rivals::Bot*> candidates;
    for (const auto& bot : bots)
        if (bot) candidates.push_back(bot.Get());
    // The upper bound of Range() is exclusive, so k starts at 1 or 2. A picked bot leaves the
    // candidates and cannot be drawn twice; with a single bot and k = 2 the loop ends after one
    // round.
    for (int k = engine::core::Random::Global().Range(1, 3); k > 0 && !candidates.empty(); --k) {
        const auto pick = candidates.begin() + engine::core::Random::Global().Range(0, int(candidates.size()));
        (*pick)->infinityRun = true;
        candidates.erase(pick);
    }
}

// `levelIndex` must be a valid position in PARSED_LEVELS, which is read without a check; the
// caller looks it up in that same list. The other lists may be absent, empty or shorter: a missing
// difficulty list leaves the turn values as they were, and a short list gives its last entry to
// the levels beyond it.
void GameManager::ApplyLevel(int levelIndex) {
    const auto& difficulties = RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY;
    if (difficulties && !difficulties->empty()) {
        currentLevelDiff = EntryFor(*difficulties, levelIndex);
        RemoteSettingsValues::MAN_WALK_TURN_MIN = float(currentLevelDiff.man_walk_turn_min);
        RemoteSettingsValues::MAN_WALK_TURN_MAX = float(currentLevelDiff.man_walk_turn_max);
        RemoteSettingsValues::MAN_RUN_TURN_MIN = float(currentLevelDiff.man_run_turn_min);
        RemoteSettingsValues::MAN_RUN_TURN_MAX = float(currentLevelDiff.man_run_turn_max);
    }
    currentLevel = (*RemoteSettingsValues::PARSED_LEVELS)[size_t(levelIndex)];
    const auto& restores = RemoteSettingsValues::PARSED_LEVELS3;
    currentLevelSwerveRestore = restores && !restores->empty() ? EntryFor(*restores, levelIndex) : tuning::SwerveRestore{5, 5};
    const auto& policemen = RemoteSettingsValues::PARSED_POLICEMANS;
    if (policemen && !policemen->empty()) {
        // A time of 0 or less does not arm the policeman's clock. A positive one does, and
        // Update() then advances it.
        policemanSpawnTime = EntryFor(*policemen, levelIndex);
        if (policemanSpawnTime > 0) playPolicemanTimer = true;
    }
    Log::Info("Policeman for level " + std::to_string(currentLevelId) + ": " +
              (playPolicemanTimer ? "comes out " + std::to_string(int(policemanSpawnTime)) + " s after the start"
                                  : std::string("none")));
}

void GameManager::BeginGameCountdownFinished() {
    const int levelIndex = tuning::Level::FindLevelIdx(currentLevelId, RemoteSettingsValues::PARSED_LEVELS);
    // FindLevelIdx() gives a negative index for an unknown level. The race then still starts, with
    // the level settings it already had.
    if (levelIndex >= 0) ApplyLevel(levelIndex);
    if (camera::OrbitCameraController* rig = cameraController.Get()) rig->copyYAWfromTarget = true;
    if (engine::core::SceneObject* canvas = joystickCanvas.Get()) canvas->SetActive(true);
    if (character::Player* body = player.Get()) {
        // He walks off by himself; the stick makes him run (or, under auto-run, he runs).
        if (RemoteSettingsValues::MAN_AUTO_RUN) {
            body->SetMovementState(character::Player::MovementState::Run);
            body->swerveRunTimer = 0;
        } else {
            body->SetMovementState(character::Player::MovementState::Walk);
            body->swerveWalkTimer = 0;
        }
    }
    for (const auto& bot : bots)
        if (bot) bot->StartGame();
    if (ui::DrunkStrengthPanel* strength = drunkStrengthPanel.Get()) strength->Show();
    // Comes after ApplyLevel(), which fills currentLevel; sent earlier, the event would carry the
    // previous location.
    analytics::AnalyticsEvents::MatchStart(skins::SkinManager::LastAppliedSkinId, currentLevelId, currentLevel.Location);
}

void GameManager::ShowTapToRunTutorialView() {
    if (tapToRunTutorialViewIsShowed) return;
    tapToRunTutorialViewIsShowed = true;
    // Stored before the view opens, so closing the game during the tutorial does not bring it back
    // at the next start.
    Prefs::SetInt(TAP_TO_RUN_TUTORIAL_KEY, 1);
    (void)Prefs::Save(); // the store logs a refused write itself
    if (ui::TapToRunTutorialView* view = tapToRunTutorialView.Get()) view->Show();
}

void GameManager::ShowSlowDownTutorialView() {
    if (slowDownTutorialViewIsShowed) return;
    // Knocked out (or limp past the finish line) he cannot slow down, and the tutorial would
    // freeze the game and hand the stick back over the wasted screen. It is offered the next
    // time his run clock passes its limit on his feet.
    const character::Player* body = player.Get();
    if (wasted || (body && body->killed)) return;
    slowDownTutorialViewIsShowed = true;
    Prefs::SetInt(SLOW_DOWN_TUTORIAL_KEY, 1);
    (void)Prefs::Save();
    if (ui::SlowDownTutorialView* view = slowDownTutorialView.Get()) view->Show();
}

int GameManager::GetNearestRespawnPointIndex(const Vec3& position) const {
    // Strictly nearer only, so a tie keeps the lower index; destroyed points are passed over.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t j = 0; j < respawnPoints.size(); ++j) {
        const Transform* point = respawnPoints[j].Get();
        if (!point) continue;
        const float d = glm::distance(point->Position(), position);
        // The test for best < 0 accepts the first existing point at whatever distance, so -1 comes
        // back only when there is no point at all. Distances of 5, 3 and 3 give index 1.
        if (best < 0 || d < bestDistance) {
            best = int(j);
            bestDistance = d;
        }
    }
    return best;
}

// Null when no respawn point exists, so callers have to test the result.
Transform* GameManager::GetNearestRespawnPoint(const Vec3& position) const {
    const int best = GetNearestRespawnPointIndex(position);
    return best < 0 ? nullptr : respawnPoints[size_t(best)].Get();
}

void GameManager::Update() {
    const float dt = Time::DeltaTime();
    if (playGameTimer) gameTimer += dt;
    if (playPolicemanTimer) {
        policemanSpawnTimer += dt;
        // Strictly greater, so a time of 20 s fires on the first frame whose sum passes 20. The
        // flag is cleared at once, which makes it one attempt per arming, even when the spawn
        // position is missing.
        if (policemanSpawnTimer > policemanSpawnTime) {
            playPolicemanTimer = false;
            policemanSpawnTimer = 0;
            if (const Transform* at = policemanSpawnPosition.Get())
                engine::core::Instantiate(policemanPrefab, at->Position(), at->Rotation());
            else
                Log::Error(GetSceneObject().Path() + ": GameManager.policemanSpawnPosition is not set; no policeman");
        }
    }
    const character::Player* body = player.Get();
    const Transform* model = body ? body->playerModel.Get() : nullptr;
    if (model && !obstacles.empty()) {
        const Vec3 at = model->Position();
        for (const auto& obstacle : obstacles)
            if (obstacle) {
                engine::core::SceneObject& object = obstacle->GetSceneObject();
                // The distance is taken from the transform, which is read for inactive obstacles
                // too, so one that was switched off comes back when the player approaches. An
                // obstacle exactly at the limit is off.
                object.SetActive(glm::distance(object.GetTransform().Position(), at) < obstacleDisableDistance);
            }
    }
}

void GameManager::LateUpdate() {
    Transform* camera = cameraTransform.Get();
    camera::CameraFollow* follow = cameraFollow.Get();
    if (!camera || !follow) return;
    // This frame's rig pose first, whatever order the late hooks run in: no frame of lag.
    follow->CopyRigPose();
    const Vec3 p = follow->GetTransform().Position();
    const engine::core::Quat r = follow->GetTransform().Rotation();
    const Transform* view = finishCameraPosition.Get();
    // Without a finish view there is nothing to blend towards, so the weight is ignored and the
    // camera simply takes the rig pose.
    if (!view) {
        camera->SetPositionAndRotation(p, r);
        return;
    }
    // Clamped because the weight is a registered field that can be set from elsewhere; beyond 0 to
    // 1 the mix would overshoot either pose.
    const float w = std::clamp(finishCameraPositionWeight, 0.0f, 1.0f);
    engine::core::Quat target = view->Rotation();
    // Negating a quaternion leaves its rotation unchanged, so the flip alters just the path of the
    // blend.
    if (glm::dot(r, target) < 0) target = -target; // the short way round
    // At a weight of 0.25 the position lies a quarter of the way to the finish view. A weighted
    // sum of two unit quaternions is generally shorter than 1 and must be normalised to be a
    // rotation again.
    camera->SetPositionAndRotation(glm::mix(p, view->Position(), w), glm::normalize(r * (1 - w) + target * w));
}

} // namespace lurch::game::race
