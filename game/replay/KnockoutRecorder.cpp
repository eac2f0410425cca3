/*
 * Samples world poses in LateUpdate into one ring per runner or hazard body. Each frame first
 * settles the knock-out state from the GameManager and its player, then decides whether a sample
 * is due. SampleNow drops tracks whose owner is gone, adds newcomers, and pushes one pose per
 * part. Returning to the race clears the rings but keeps the tracks and their part lists.
 */
#include "game/replay/KnockoutRecorder.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/replay/HazardRoster.h"

namespace lurch::game::replay {

using engine::core::Ref;
using engine::core::Transform;

namespace {

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

} // namespace

void KnockoutRecorder::Describe(engine::core::TypeBuilder<KnockoutRecorder>& type) {
    type.Field("gameManager", &KnockoutRecorder::gameManager)
        .Field("sampleRate", &KnockoutRecorder::sampleRate)
        .Field("window", &KnockoutRecorder::window)
        .Field("afterKnockout", &KnockoutRecorder::afterKnockout);
}

int KnockoutRecorder::SamplesPerTrack() const {
    // One more sample than intervals: a full ring spans the whole window.
    return std::max(2, int(std::lround(double(window) * double(std::max(sampleRate, 1.0f)))) + 1);
}

void KnockoutRecorder::LateUpdate() {
    const double now = GetRuntime().GetTime().time;
    // Comes first, so a knock-out in this frame is noted before the stop below is tested.
    WatchKnockout(now);
    // Recording stops here so that new samples do not push the moments before the hit out of the
    // ring.
    if (knockout && now > knockout->time + double(afterKnockout)) return;
    // The small tolerance keeps a rounding error from delaying a due sample by a whole frame.
    if (now + 1e-9 < nextSample) return;
    SampleNow();
    const double interval = 1.0 / double(std::max(sampleRate, 1.0f));
    nextSample += interval;
    // A slow frame gets one sample and no backlog. At 30 a second with a sample due at 1.0, frames
    // at 1.0 and 1.1 each take one; 1.067 is already past at 1.1, so the next is due at 1.133.
    if (nextSample <= now) nextSample = now + interval;
}

void KnockoutRecorder::WatchKnockout(double now) {
    race::GameManager* race = gameManager.Get();
    character::Player* player = race ? race->player.Get() : nullptr;
    if (!race || !race->wasted || !player || !player->killed) {
        if (knockout) {
            // Back in the race: what came before the respawn is of no use to the next replay.
            knockout.reset();
            for (Track& track : tracks) track.ring.Clear();
        }
        return;
    }
    // Noted only once, so the time stays that of the hit while the player remains down.
    if (!knockout) knockout = Knockout{now, player, player->hitBy};
}

void KnockoutRecorder::SampleNow() {
    DropDeparted();
    AddNewcomers();
    const double now = GetRuntime().GetTime().time;
    for (Track& track : tracks) {
        // A part that has gone keeps a default pose in its slot, so pose indices still match
        // `parts`.
        scratch.assign(track.parts.size(), Pose{});
        for (size_t i = 0; i < track.parts.size(); ++i)
            if (const Transform* part = track.parts[i].Get()) scratch[i] = {part->Position(), part->Rotation()};
        track.ring.Push(now, scratch);
    }
}

void KnockoutRecorder::DropDeparted() {
    std::erase_if(tracks, [](const Track& track) { return !track.owner; });
}

void KnockoutRecorder::AddNewcomers() {
    if (race::GameManager* race = gameManager.Get())
        for (const Ref<character::Player>& runner : race->allPlayers)
            if (runner && !RunnerTrack(*runner)) AddRunner(*runner);
    // An unchanged version means no additions, so the roster need not be walked. Departures are
    // found through the track owners instead.
    if (rosterRead && HazardRoster::Version() == rosterVersion) return;
    rosterRead = true;
    rosterVersion = HazardRoster::Version();
    for (const Ref<Transform>& body : HazardRoster::Entries()) {
        Transform* t = body.Get();
        if (!t || std::any_of(tracks.begin(), tracks.end(), [t](const Track& k) { return !k.runner && k.owner == t; }))
            continue;
        tracks.push_back(Track{{body}, PoseTrack(1, SamplesPerTrack()), Ref<engine::core::Component>(t), false, 0});
    }
}

void KnockoutRecorder::AddRunner(character::Player& runner) {
    std::vector<Ref<Transform>> parts;
    // What the player sees of him: the bones his skinned body rides on, else the ragdoll's bodies.
    if (const auto* look = runner.GetSceneObject().GetComponentInChildren<engine::render::SkinnedMeshRenderer>(true))
        for (const Ref<Transform>& bone : look->bones)
            if (bone && std::find(parts.begin(), parts.end(), bone) == parts.end()) parts.push_back(bone);
    if (parts.empty())
        for (const auto& body : runner.rigidbodies)
            if (body) parts.emplace_back(&body->GetTransform());
    // The last resort is the runner's own transform. The list is therefore never empty, and index
    // 0 is valid for `hips`.
    if (parts.empty()) parts.emplace_back(&runner.GetTransform());
    // Played back in this order, so a part placed in the world is not moved again by its parent.
    std::stable_sort(parts.begin(), parts.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
        return Depth(*a) < Depth(*b);
    });
    // Looked up after the sort, which changes the indices. If the hips are not among the parts, 0
    // stands in, the part nearest the root.
    int hips = 0;
    if (const engine::core::SceneObject* h = runner.hips.Get())
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i] == &h->GetTransform()) hips = int(i);
    // Read before `parts` is moved into the track in the next statement.
    const int count = int(parts.size());
    tracks.push_back(Track{std::move(parts), PoseTrack(count, SamplesPerTrack()), Ref<engine::core::Component>(&runner),
                           true, hips});
}

// The result points into `tracks`, so it must not be kept across a sample, which may add or drop
// tracks.
const KnockoutRecorder::Track* KnockoutRecorder::RunnerTrack(const character::Player& runner) const {
    for (const Track& track : tracks)
        if (track.runner && track.owner == &runner) return &track;
    return nullptr;
}

const KnockoutRecorder::Track* KnockoutRecorder::HazardTrack(const engine::core::SceneObject& object) const {
    // Climbs from the object towards the root, so the nearest recorded ancestor wins when several
    // are hazards.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (const Track& track : tracks)
            if (!track.runner && track.owner == t) return &track;
    return nullptr;
}

std::size_t KnockoutRecorder::Bytes() const {
    // Capacities are counted rather than sizes, since reserved room takes memory too.
    std::size_t bytes = tracks.capacity() * sizeof(Track);
    for (const Track& track : tracks) bytes += track.ring.Bytes() + track.parts.capacity() * sizeof(Ref<Transform>);
    return bytes;
}

} // namespace lurch::game::replay
