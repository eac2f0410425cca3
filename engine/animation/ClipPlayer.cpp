/*
 * Steps the clocks of named clips, writes the pose each clock shows through bound property tracks,
 * and sends the events passed on the way. A clip and its state share one index, so methods that
 * look up a state by index first match the two lists or check the size. Play marks a state as
 * playing, Advance moves its clock, and ShowPose binds the tracks if needed before applying them.
 * A generation count ties passed events to the play that passed them.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipEvents.h"
#include "engine/animation/EventSender.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::animation {

void ClipPlayer::Describe(core::TypeBuilder<ClipPlayer>& type) {
    type.Field("clips", &ClipPlayer::clips)
        .Field("clip", &ClipPlayer::clip)
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .Field("unscaledTime", &ClipPlayer::unscaledTime)
        .Method("Play", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Play))
        .Method<const std::string&>("PlayClip", &ClipPlayer::Play)
        .Method("Stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Stop))
        .Method("Sample", &ClipPlayer::Sample);
}

void ClipPlayer::OnEnable() {
    AnimationSystem::For(GetRuntime()).Add(*this);
    // OnDisable leaves the states as they are, so a clip that was playing then goes on from its
    // clock instead of giving way to the default.
    if (playAutomatically && !IsPlaying()) Play();
}

void ClipPlayer::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find(GetRuntime())) system->Remove(*this);
}

// Advance can meet the same problem every frame, so a key is logged once and then remembered for
// the life of this component.
void ClipPlayer::WarnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    core::Log::Warning(message);
}

void ClipPlayer::EnsureStates() {
    // Resizing keeps the existing states and gives new clips a stopped one at time 0. Matching is
    // by index alone: a clip moved to another index picks up the state found there.
    if (states.size() != clips.size()) states.resize(clips.size());
}

int ClipPlayer::Find(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return int(i);
    return -1;
}

ClipPlayer::ClipState* ClipPlayer::StateOf(std::string_view name, const char* action) {
    EnsureStates();
    const int i = Find(name);
    if (i < 0) {
        WarnOnce("clip " + std::string(name),
                 core::Format("ClipPlayer on {0} has no clip {1} to {2}", GetSceneObject().Path(), name, action));
        return nullptr;
    }
    return &states[size_t(i)];
}

void ClipPlayer::AddClip(PropertyClip value) {
    clips.push_back(std::move(value));
    EnsureStates();
}

const PropertyClip* ClipPlayer::GetClip(std::string_view name) const {
    const int i = Find(name);
    return i < 0 ? nullptr : &clips[size_t(i)];
}

// Only drops the mark; ShowPose binds again before the next pose. Bind starts over with each
// track, so those that failed get another try.
void ClipPlayer::Rebind() {
    for (ClipState& s : states) s.bound = false;
}

// Raising the generation makes Advance drop the events of this clip that it has yet to deliver.
void ClipPlayer::StopOne(ClipState& s) {
    s.playing = false;
    s.fresh = false;
    s.time = 0;
    ++s.generation;
}

void ClipPlayer::Play() {
    if (!clip.empty()) return Play(clip);
    if (!clips.empty()) return Play(clips.front().name);
    WarnOnce("no clips", "ClipPlayer on " + GetSceneObject().Path() + " has no clip to play");
}

void ClipPlayer::Play(const std::string& name) {
    ClipState* s = StateOf(name, "play");
    if (!s) return;
    for (ClipState& other : states)
        if (&other != s && other.playing) StopOne(other);
    // Returning before the generation changes lets a handler call Play on its own running clip
    // without losing the events still to come.
    if (s->playing) return;
    const PropertyClip& c = clips[size_t(s - states.data())];
    const bool holdsEnd = c.wrapMode == WrapMode::Once || c.wrapMode == WrapMode::ClampForever;
    // A clock set to the end or beyond would leave a forward play nothing to show: at 3 s in a 2 s
    // Once clip, Play starts from 0. Looping clips keep their clock, since Shown folds it.
    if (holdsEnd && s->time >= c.Length()) s->time = 0;
    s->playing = true;
    s->fresh = true;
    ++s->generation;
}

void ClipPlayer::Stop() {
    EnsureStates();
    for (ClipState& s : states) StopOne(s);
}

void ClipPlayer::Stop(const std::string& name) {
    if (ClipState* s = StateOf(name, "stop")) StopOne(*s);
}

bool ClipPlayer::IsPlaying() const {
    for (const ClipState& s : states)
        if (s.playing) return true;
    return false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const int i = Find(name);
    // A clip added straight to `clips` may have no state yet, and this const method can't create
    // one, so it counts as not playing.
    return i >= 0 && size_t(i) < states.size() && states[size_t(i)].playing;
}

float ClipPlayer::GetTime(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 && size_t(i) < states.size() ? float(states[size_t(i)].time) : 0.0f;
}

void ClipPlayer::SetTime(std::string_view name, float seconds) {
    ClipState* s = StateOf(name, "set the time of");
    if (!s || !std::isfinite(seconds)) return;
    s->time = seconds;
    s->fresh = true;
}

float ClipPlayer::GetNormalizedTime(std::string_view name) const {
    const PropertyClip* c = GetClip(name);
    const float length = c ? c->Length() : 0.0f;
    return length > 0 ? GetTime(name) / length : 0.0f;
}

void ClipPlayer::SetNormalizedTime(std::string_view name, float normalizedTime) {
    const PropertyClip* c = GetClip(name);
    if (!c) {
        StateOf(name, "set the time of");
        return;
    }
    SetTime(name, normalizedTime * c->Length());
}

// fmod keeps the sign of the clock, so a negative remainder needs one period added: in a 2 s loop,
// -0.5 shows 1.5. A ping-pong repeats after twice the length and mirrors the second half, so 3 s
// shows 1.
double ClipPlayer::Shown(const PropertyClip& c, double time) const {
    const double length = c.Length();
    if (length <= 0) return 0;
    switch (c.wrapMode) {
    case WrapMode::Loop: {
        const double m = std::fmod(time, length);
        return m < 0 ? m + length : m;
    }
    case WrapMode::PingPong: {
        double m = std::fmod(time, 2 * length);
        if (m < 0) m += 2 * length;
        return m > length ? 2 * length - m : m;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever: return std::clamp(time, 0.0, length);
    }
    return 0;
}

void ClipPlayer::Bind(int index) {
    const PropertyClip& c = clips[size_t(index)];
    ClipState& s = states[size_t(index)];
    s.bindings.assign(c.tracks.size(), {});
    s.live.assign(c.tracks.size(), false);
    PropertyBinding::EulerShares shares;
    for (size_t k = 0; k < c.tracks.size(); ++k) {
        std::string error;
        s.live[k] = s.bindings[k].Bind(GetTransform(), c.tracks[k], shares, error);
        if (!s.live[k])
            core::Log::Error(core::Format("ClipPlayer on {0}: clip {1}, track {2} ({3} {4}): {5}", GetSceneObject().Path(), c.name,
                                          k, c.tracks[k].path.empty() ? "." : c.tracks[k].path, c.tracks[k].property, error));
    }
    // Set even when tracks failed, or their errors would be logged again with each pose.
    s.bound = true;
}

void ClipPlayer::ShowPose(int index) {
    ClipState& s = states[size_t(index)];
    if (!s.bound) Bind(index);
    const PropertyClip& c = clips[size_t(index)];
    const float at = float(Shown(c, s.time));
    for (size_t k = 0; k < c.tracks.size() && k < s.bindings.size(); ++k) {
        if (!s.live[k]) continue;
        std::string error;
        if (!s.bindings[k].Apply(c.tracks[k].curve.Evaluate(at), error)) {
            s.live[k] = false;
            core::Log::Error(core::Format("ClipPlayer on {0}: clip {1}, track {2} ({3}) stops: {4}", GetSceneObject().Path(), c.name,
                                          k, c.tracks[k].property, error));
        }
    }
}

void ClipPlayer::Sample() {
    EnsureStates();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].playing) ShowPose(int(i));
}

void ClipPlayer::Advance(float dt) {
    EnsureStates();
    std::vector<const AnimationEvent*> passed;
    for (size_t i = 0; i < states.size() && i < clips.size(); ++i) {
        if (!states[i].playing) continue;
        const PropertyClip& c = clips[i];
        ClipState& s = states[i];
        const double length = c.Length();
        const double rate = std::isfinite(c.speed) ? c.speed : 0.0;
        const double t0 = s.time;
        double t1 = t0 + (std::isfinite(dt) ? dt : 0.0f) * rate;
        WrapMode mode = c.wrapMode;
        if ((mode == WrapMode::Loop || mode == WrapMode::PingPong) && length <= 0) mode = WrapMode::Once;
        bool finished = false;
        if (mode == WrapMode::Once || mode == WrapMode::ClampForever) {
            // A 2 s Once clip at 1.9 s with a step of 0.2 lands on 2, not 2.1, so the final pose
            // and the events at 2 are hit exactly. ClampForever is held the same way but keeps
            // playing.
            if (t1 >= length && rate >= 0) {
                t1 = length;
                finished = mode == WrapMode::Once;
            } else if (t1 <= 0 && rate < 0) {
                t1 = 0;
                finished = mode == WrapMode::Once;
            }
        }
        passed.clear();
        ClipEvents::Collect(c.events, length, mode, t0, t1, s.fresh, passed);
        s.fresh = false;
        s.time = t1;
        // Comes before the rewind and the events, so a finished clip leaves its end pose on the
        // objects and handlers find them already moved.
        ShowPose(int(i));
        // Stopping before the generation is read below lets the last events of a finished clip
        // still go out.
        if (finished) StopOne(s);
        if (passed.empty()) continue;

        // Handlers may add clips or stop this one: deliver copies, and only while it is the
        // same play that passed them.
        const uint64_t generation = s.generation;
        // `passed` points into the clip's own events, and `c` and `s` refer into vectors a handler
        // may grow, so once handlers run the loop uses only copies and fresh lookups by index.
        const std::vector<AnimationEvent> fired = [&] {
            std::vector<AnimationEvent> copy;
            for (const AnimationEvent* e : passed) copy.push_back(*e);
            return copy;
        }();
        const std::string source = "ClipPlayer on " + GetSceneObject().Path() + ", clip " + c.name;
        for (const AnimationEvent& e : fired) {
            if (i >= states.size() || states[i].generation != generation) break;
            if (EventSender::Send(GetSceneObject(), e, source) == 0)
                WarnOnce("event " + e.function, source + ": no component takes the event " + e.function);
        }
    }
}

} // namespace lurch::engine::animation
