#pragma once
// The race controller of the root scene. It decides what a freshly loaded root scene does first
// (menu, level list, restart, next level), plays the opening show and the start countdown,
// releases the runners with the level's tuning, and then keeps the race clock, the policeman's
// timer and the real camera's placement running. The two end sequences (knocked out, finished)
// run on the same object (GameManagerEnd.cpp). The runners' bodies reach it as their RaceContext.
//
// Its public fields are read and written by many parts of the game; the scene sets the
// references and the tuning numbers, everything else starts from the defaults below.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/character/RaceContext.h"
#include "game/race/GameStartParameters.h"
#include "game/tuning/Level.h"
#include "game/tuning/LevelDifficulty.h"
#include "game/tuning/SwerveRestore.h"

namespace lurch::engine::animation {
class ClipPlayer;
}
namespace lurch::engine::ui {
class Text;
}
namespace lurch::game::camera {
class CameraFollow;
class OrbitCameraController;
} // namespace lurch::game::camera
namespace lurch::game::character {
class Player;
}
namespace lurch::game::entities::joystick {
class Joystick;
}
namespace lurch::game::hazards {
class ObstacleObject;
}
namespace lurch::game::rivals {
class Bot;
class BotControlPoint;
class BotRandomMascotTed;
class BotNicknames;
} // namespace lurch::game::rivals
namespace lurch::game::ui {
class BeginGameCloudBeerSprite;
class BeginGameCountDown;
class DrunkStrengthPanel;
class FinishBottlesView;
class MainMenuView;
class RectTransformLerp;
class ResultTableView;
class SlowDownTutorialView;
class TapToRunTutorialView;
class WastedCountdownView;
} // namespace lurch::game::ui

namespace lurch::game::race {

class GameManager final : public character::RaceContext {
    LURCH_TYPE(GameManager)
public:
    // The controller of the current root scene (the latest that woke and still exists), or null.
    static GameManager* Instance();
    // What the next root scene does first; class-wide, so it survives the reload of the root
    // scene. The finish screens fill it, HandleGameStartParameters reads it once and clears it.
    static inline std::optional<race::GameStartParameters> GameStartParameters;

    engine::core::Ref<character::Player> player;
    engine::core::Ref<engine::physics::Rigidbody> playerLeftHand;
    engine::core::Ref<engine::core::Transform> playerLeftHandFinishPosition;
    engine::core::Ref<engine::physics::Joint> playerLeftHandJoint;
    engine::core::Ref<engine::core::Transform> playerLeftHandJointTransform; // the joint's moving anchor
    std::vector<engine::core::Ref<engine::physics::Rigidbody>> playerRigidbodies;
    engine::core::Ref<engine::core::Transform> mainCameraTarget;
    engine::core::Ref<engine::core::Transform> afterKilledCameraTarget;
    engine::core::Ref<entities::joystick::Joystick> joystick;
    engine::core::Ref<engine::core::SceneObject> joystickCanvas;
    engine::core::Ref<engine::render::Camera> mainCamera;
    engine::core::Ref<camera::OrbitCameraController> cameraController;
    engine::core::Ref<camera::CameraFollow> cameraFollow;
    engine::core::Ref<engine::core::Transform> cameraTransform; // the real camera, placed every late frame
    engine::core::Ref<engine::core::Transform> finishCameraPosition; // may be empty
    float finishCameraPositionWeight = 0; // 0 follow camera, 1 finish view
    engine::core::Ref<ui::MainMenuView> mainMenuView;
    engine::core::Ref<ui::ResultTableView> resultTableView;
    engine::core::Ref<ui::FinishBottlesView> finishBottlesView;
    engine::core::Ref<ui::RectTransformLerp> wastedLabel;
    bool wasted = false; // the player is down; the respawn clears it
    engine::core::Ref<ui::WastedCountdownView> wastedCountdownView;
    std::vector<engine::core::Ref<rivals::Bot>> bots;
    // The bots' route; the location's control-point list hands it over as the street wakes.
    std::vector<engine::core::Ref<rivals::BotControlPoint>> botControlPoints;
    engine::core::Ref<rivals::BotNicknames> botNicknames;
    std::vector<engine::core::Ref<character::Player>> allPlayers;
    std::vector<engine::core::Ref<character::Player>> knockedOutPlayers; // in order of the knock-outs
    std::vector<engine::core::Ref<character::Player>> finishedPlayers;   // in order of arrival
    std::vector<engine::core::Ref<engine::core::Transform>> respawnPoints; // at least one
    engine::core::Ref<engine::render::PostProcessVolume> postProcessVolume;
    engine::core::Ref<ui::BeginGameCountDown> beginGameCountdown;
    engine::core::Ref<ui::BeginGameCloudBeerSprite> cloudBeerSprite;
    engine::core::Ref<engine::animation::ClipPlayer> freeBeerGatesOpenAnimation; // written by the gates
    float gameTimer = 0; // race clock, game time; runs from the countdown on
    bool playGameTimer = false;
    float policemanSpawnTime = 0;
    float policemanSpawnTimer = 0;
    bool playPolicemanTimer = false;
    engine::core::Ref<engine::core::Transform> policemanSpawnPosition;
    engine::core::TemplateRef policemanPrefab;
    std::int32_t currentLevelId = 0;
    bool levelsParsed = false;
    bool initialLocationLoaded = false;
    bool startParametersHandled = false;
    tuning::Level currentLevel;
    tuning::LevelDifficulty currentLevelDiff;
    tuning::SwerveRestore currentLevelSwerveRestore;
    engine::core::Ref<engine::ui::Text> currentLevelText;
    engine::core::Ref<ui::RectTransformLerp> currentLevelRect;
    engine::core::Ref<ui::DrunkStrengthPanel> drunkStrengthPanel;
    engine::core::Ref<rivals::BotRandomMascotTed> botRandomMascotTed;
    engine::core::Ref<ui::TapToRunTutorialView> tapToRunTutorialView;
    bool tapToRunTutorialViewIsShowed = false;
    engine::core::Ref<ui::SlowDownTutorialView> slowDownTutorialView;
    bool slowDownTutorialViewIsShowed = false;
    // Shown only while nearer the player than obstacleDisableDistance; renewed at every
    // countdown, filled by the obstacles themselves on their first frame.
    std::vector<engine::core::Ref<hazards::ObstacleObject>> obstacles;
    float obstacleDisableDistance = 0;
    engine::core::Ref<engine::audio::AudioSource> wastedSound;
    engine::core::Ref<engine::audio::AudioSource> beginGameCountdownSound;
    engine::core::CoroutineId beginGameCameraShowFinishCo = 0; // 0: not running
    // The wasted sequence; the respawn stops it and sets this back to 0, which lets a later
    // knock-out run it again.
    engine::core::CoroutineId animateWastedBlackScreenCor = 0;

    // Persistent key-value entries of the two once-per-device tutorials.
    static constexpr const char* TAP_TO_RUN_TUTORIAL_KEY = "tapToRunTutorialViewIsShowed";
    static constexpr const char* SLOW_DOWN_TUTORIAL_KEY = "slowDownTutorialViewIsShowed";

    GameManager();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnLevelsParsed();
    void OnInitialLocationLoaded();
    void HandleGameStartParameters();
    void StartGame();
    void BeginGameCameraShowFinish();
    void BeginGameCountDown();
    void BeginGameCountdownFinished();
    void ShowTapToRunTutorialView();
    void ShowSlowDownTutorialView() override;
    // Null / -1 only when there is no live respawn point.
    engine::core::Transform* GetNearestRespawnPoint(const engine::core::Vec3& position) const override;
    int GetNearestRespawnPointIndex(const engine::core::Vec3& position) const override;

    // The end of the race (GameManagerEnd.cpp).
    void PlayerKilled();
    void AnimateWastedBlackScreen();
    void PlayerFinished();
    void AnimateFinish();

    // RaceContext: what the runners' bodies read.
    tuning::SwerveRestore CurrentLevelSwerveRestore() const override { return currentLevelSwerveRestore; }
    const std::vector<engine::core::Ref<engine::core::Transform>>& RespawnPoints() const override { return respawnPoints; }
    engine::core::Transform* PlayerLeftHandFinishPosition() const override { return playerLeftHandFinishPosition.Get(); }
    engine::render::Camera* MainCamera() const override { return mainCamera.Get(); }
    camera::OrbitCameraController* CameraController() const override;
    engine::core::Transform* MainCameraTarget() const override { return mainCameraTarget.Get(); }
    engine::core::Transform* AfterKilledCameraTarget() const override { return afterKilledCameraTarget.Get(); }
    void SetPlayerLeftHandFinishPosition(engine::core::Transform* point) override { playerLeftHandFinishPosition = point; }
    void SetFinishCameraPosition(engine::core::Transform* view) override { finishCameraPosition = view; }

private:
    engine::core::Coroutine CameraShowFinish();
    engine::core::Coroutine WastedBlackScreen();
    engine::core::Coroutine Finish();
    void ShowMainMenu();
    void TakePlayerBodies();
    // Hands a level from the start parameters to the location manager; the menu when it cannot.
    void SelectStartLevel(std::int32_t levelId);
    void ApplyLevel(int levelIndex);
    void CheckLevelLocations() const;
};

} // namespace lurch::game::race
