/*
 * Replays a recorded knock-out by moving the scene's real transforms while the runtime is held.
 * Play chooses the time span and the camera shot and asks for the hold. Once a frame is held,
 * Update saves what it is about to change and then shows one moment per frame. The end of the
 * span, a skip or destruction leads to Release, which puts everything back and lifts the hold.
 * `phase` keeps this order: in Starting nothing has been saved or moved yet.
 */
#include "game/replay/KnockoutReplay.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"

namespace lurch::game::replay {

using engine::core::Transform;
using engine::core::Vec3;

namespace {

constexpr int FRAMING_SAMPLES = 16; // moments of the span whose positions the shot must hold

engine::render::ColorGrading* GradingOf(race::GameManager* race) {
    engine::render::PostProcessVolume* volume = race ? race->postProcessVolume.Get() : nullptr;
    return volume ? volume->TryGetColorGrading() : nullptr;
}

} // namespace

void KnockoutReplay::Describe(engine::core::TypeBuilder<KnockoutReplay>& type) {
    using R = KnockoutReplay;
    type.Field("recorder", &R::recorder)
        .Field("gameManager", &R::gameManager)
        .Field("overlay", &R::overlay)
        .Field("hiddenWhilePlaying", &R::hiddenWhilePlaying)
        .Field("duration", &R::duration)
        .Field("slowMotion", &R::slowMotion)
        .Field("beforeKnockout", &R::beforeKnockout)
        .Field("saturation", &R::saturation)
        .Field("blockingLayers", &R::blockingLayers)
        .Method("Play", &R::Play)
        .Method("Skip", &R::Skip);
}

bool KnockoutReplay::CanPlay() const {
    const KnockoutRecorder* record = recorder.Get();
    if (!record || !record->LastKnockout()) return false;
    const character::Player* runner = record->LastKnockout()->runner.Get();
    const KnockoutRecorder::Track* track = runner ? record->RunnerTrack(*runner) : nullptr;
    // With fewer than two samples the oldest and newest times coincide, and there would be no span
    // to play.
    return track && track->ring.Count() >= 2;
}

void KnockoutReplay::Play() {
    // CanPlay has proved the recorder, the knock-out, its runner and the runner's track, so the
    // lines below use them without tests. A runtime that is already held is left to whoever holds
    // it.
    if (IsPlaying() || !CanPlay() || GetRuntime().IsHeld()) return;
    const KnockoutRecorder::Knockout& knockout = *recorder->LastKnockout();
    const KnockoutRecorder::Track& runner = *recorder->RunnerTrack(*knockout.runner);
    const engine::core::SceneObject* culprit = knockout.culprit.Get();
    ChooseSpan(runner, knockout.time);
    // Needs the span chosen just before, because the shot is framed on positions within it. A
    // missing culprit is passed as null.
    ChooseShot(runner, culprit ? recorder->HazardTrack(*culprit) : nullptr);
    phase = Phase::Starting;
    skipRequested = false;
    clock = 0;
    shown = spanStart;
    GetRuntime().SetHeld(true);
}

void KnockoutReplay::Skip() {
    // Only leaves a request for Update. A skip that arrives during Starting still goes through
    // Keep before Release.
    if (IsPlaying()) skipRequested = true;
}

// The span around the knock-out that `duration` seconds of slow motion cover, kept inside what
// the runner's ring holds.
void KnockoutReplay::ChooseSpan(const KnockoutRecorder::Track& runner, double knockoutTime) {
    // The floor of 0.05 avoids a division by zero in Update, which has to apply the same floor for
    // clock and span to agree.
    const double rate = std::max(double(slowMotion), 0.05);
    const double length = std::max(double(duration), 0.1) * rate;
    const double oldest = runner.ring.OldestTime(), newest = runner.ring.NewestTime();
    // With duration 4, slowMotion 0.5 and beforeKnockout 0.75, the span is 2 s of game time. A
    // knock-out at 10 puts 1.5 s before it, which gives 8.5 to 10.5.
    spanStart = knockoutTime - length * std::clamp(double(beforeKnockout), 0.0, 1.0);
    spanEnd = spanStart + length;
    // Too little recorded afterwards moves the whole span back at its full length: with the newest
    // sample at 10.2, 8.5 to 10.5 becomes 8.2 to 10.2.
    if (spanEnd > newest) {
        spanStart -= spanEnd - newest;
        spanEnd = newest;
    }
    // Too little recorded before moves the start up and lets the end grow only as far as the
    // newest sample. With the oldest at 8.4, 8.2 to 10.2 becomes 8.4 to 10.2, so the replay is
    // shorter.
    if (spanStart < oldest) {
        spanEnd = std::min(spanEnd + (oldest - spanStart), newest);
        spanStart = oldest;
    }
}

void KnockoutReplay::ChooseShot(const KnockoutRecorder::Track& runner, const KnockoutRecorder::Track* culprit) {
    std::vector<Vec3> runnerPath, culpritPath;
    std::vector<Pose> poses;
    for (int i = 0; i < FRAMING_SAMPLES; ++i) {
        // Dividing by 15 for 16 moments makes the first fall on spanStart and the last on spanEnd.
        const double t = spanStart + (spanEnd - spanStart) * double(i) / double(FRAMING_SAMPLES - 1);
        poses.resize(size_t(runner.ring.Parts()));
        if (runner.ring.Sample(t, poses)) runnerPath.push_back(poses[size_t(runner.hips)].position);
        if (!culprit) continue;
        // Resized for each track in turn, as a runner and a hazard have different numbers of
        // parts. A hazard track has just one, hence the front pose below.
        poses.resize(size_t(culprit->ring.Parts()));
        if (culprit->ring.Sample(t, poses)) culpritPath.push_back(poses.front().position);
    }
    const Transform* camera = CameraTransform();
    const engine::render::Camera* lens = camera ? camera->GetSceneObject().GetComponent<engine::render::Camera>() : nullptr;
    const Vec3 preferred = camera ? camera->Position() : Vec3(0.0f);
    const std::uint32_t walls = blockingLayers;
    // Without a lens the shot is framed for a field of view of 60 and a 16:9 picture. The camera's
    // present position goes in as the preferred one.
    shot = SideShot::Frame(runnerPath, culpritPath, lens ? lens->fieldOfView : 60, lens ? lens->Aspect() : 16.0f / 9,
                           preferred, [walls](const Vec3& from, const Vec3& direction, float distance) {
                               engine::physics::RaycastHit hit;
                               // Stays empty when nothing on the blocking layers is hit within the
                               // distance. Triggers are ignored, so they do not count as walls.
                               std::optional<float> wall;
                               if (engine::physics::Physics::Raycast(from, direction, hit, distance, walls,
                                                                     engine::physics::QueryTriggerInteraction::Ignore))
                                   wall = hit.distance;
                               return wall;
                           });
}

Transform* KnockoutReplay::CameraTransform() const {
    race::GameManager* race = gameManager.Get();
    // The race's own camera comes first, and the runtime's main camera is used when there is none.
    engine::render::Camera* camera = race && race->mainCamera ? race->mainCamera.Get() : engine::render::Camera::Main(GetRuntime());
    return camera ? &camera->GetTransform() : nullptr;
}

void KnockoutReplay::Update() {
    // Play only asks for the hold. Nothing is saved or moved until the present frame itself runs
    // held.
    if (phase == Phase::Idle || !GetRuntime().IsFrameHeld()) return;
    if (phase == Phase::Starting) {
        // Keep must come before the first ShowAt, or replay poses would be saved as the originals.
        // The clock does not advance in this frame, so the first picture is that of spanStart.
        Keep();
        phase = Phase::Playing;
    } else {
        // Unscaled time, so the game's time scale does not change the replay's speed.
        clock += engine::core::Time::UnscaledDeltaTime();
    }
    // Playing time in real seconds: a span of 2 s at slowMotion 0.5 lasts 4 s, and a clock of 1
    // shows spanStart + 0.5.
    const double length = (spanEnd - spanStart) / std::max(double(slowMotion), 0.05);
    if (skipRequested || clock > length) return Release();
    ShowAt(spanStart + std::min(clock, length) * std::max(double(slowMotion), 0.05));
}

void KnockoutReplay::OnDestroy() {
    // Destroyed in mid-replay, it must still restore the scene and lift the hold, which would
    // otherwise outlast it.
    if (IsPlaying()) Release();
}

// Everything the replay is going to move, as it is now.
void KnockoutReplay::Keep() {
    kept.clear();
    keptGroups.clear();
    auto keep = [this](Transform* t) {
        if (t) kept.push_back({t, t->GetLocalPose()});
    };
    if (const KnockoutRecorder* record = recorder.Get())
        for (const KnockoutRecorder::Track& track : record->Tracks())
            for (const auto& part : track.parts) keep(part.Get());
    keep(CameraTransform());
    if (engine::render::ColorGrading* grading = GradingOf(gameManager.Get())) {
        // The old value is read before the replay's own saturation overwrites it. gradingKept
        // tells Release that there is a value to restore.
        keptSaturation = grading->saturation;
        gradingKept = true;
        grading->saturation = saturation;
    }
    auto keepGroup = [this](engine::ui::CanvasGroup* group, bool up) {
        if (!group) return;
        // The group's state is stored before it is changed: the overlay is shown and takes input,
        // while the hidden groups become transparent and take none.
        keptGroups.push_back({group, group->alpha, group->interactable, group->blocksRaycasts});
        group->alpha = up ? 1 : 0;
        group->interactable = group->blocksRaycasts = up;
    };
    keepGroup(overlay.Get(), true);
    for (const auto& group : hiddenWhilePlaying) keepGroup(group.Get(), false);
}

void KnockoutReplay::ShowAt(double time) {
    shown = time;
    if (const KnockoutRecorder* record = recorder.Get())
        for (const KnockoutRecorder::Track& track : record->Tracks()) {
            scratch.resize(size_t(track.ring.Parts()));
            // A track with no sample for this time is skipped, and its parts stay where they are.
            if (!track.ring.Sample(time, scratch)) continue;
            for (size_t i = 0; i < track.parts.size() && i < scratch.size(); ++i)
                if (Transform* part = track.parts[i].Get()) part->SetPositionAndRotation(scratch[i].position, scratch[i].rotation);
        }
    // Placed after the tracks, so a moved parent cannot carry the camera away from the shot. Its
    // position is set before LookAt, because the direction depends on it.
    if (Transform* camera = CameraTransform()) {
        camera->SetPosition(shot.position);
        camera->LookAt(shot.target);
    }
}

// Back as it was, to the last bit: the locals are what the world poses are made from.
void KnockoutReplay::Release() {
    // Objects destroyed meanwhile read as null and are skipped. Local poses do not depend on the
    // parent, so the order of restoring does not matter.
    for (const Kept& k : kept)
        if (Transform* t = k.transform.Get()) t->RestoreLocalPose(k.pose);
    kept.clear();
    for (const KeptGroup& k : keptGroups)
        if (engine::ui::CanvasGroup* group = k.group.Get()) {
            group->alpha = k.alpha;
            group->interactable = k.interactable;
            group->blocksRaycasts = k.blocksRaycasts;
        }
    keptGroups.clear();
    if (engine::render::ColorGrading* grading = GradingOf(gameManager.Get()); grading && gradingKept)
        grading->saturation = keptSaturation;
    // Cleared along with the lists, so a Release during the next Starting phase, before Keep has
    // run, restores nothing stale.
    gradingKept = false;
    phase = Phase::Idle;
    skipRequested = false;
    // The hold is lifted last, after the scene is back as it was, so the game does not go on from
    // replay poses.
    GetRuntime().SetHeld(false);
}

} // namespace lurch::game::replay
