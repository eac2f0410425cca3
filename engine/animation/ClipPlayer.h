#pragma once
// Plays simple keyframed clips of transform and UI properties by name, with events: the
// finish gates, the start countdown, small UI motions. One clip plays at a time: Play(name)
// stops the others. Advanced in FrameStage::Animate by scaled frame time (unscaledTime: by
// real time).
//
// Scene files: {"type": "ClipPlayer", "fields": {"clip": "FreeBeerGatesOpen", "clips": [ ...PropertyClip... ]}}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/PropertyBinding.h"
#include "engine/animation/PropertyClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

class ClipPlayer : public core::Component {
    LURCH_TYPE(ClipPlayer)
public:
    std::vector<PropertyClip> clips;
    std::string clip; // the default clip: what Play() plays
    bool playAutomatically = false;
    bool unscaledTime = false;

    void OnEnable() override;
    void OnDisable() override;

    // Plays the default clip.
    void Play();
    // Stops the other clips and plays this one from where its clock stands (0 unless set, or
    // after it ended); a clip that plays already goes on. Unknown names are logged.
    void Play(const std::string& name);
    // Stops every clip and rewinds it; the objects keep the pose last shown.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // The clock of a clip, in seconds or in passes of its length; setting it counts as a jump
    // (events at the new time fire on the next step).
    float GetTime(std::string_view name) const;
    void SetTime(std::string_view name, float seconds);
    float GetNormalizedTime(std::string_view name) const;
    void SetNormalizedTime(std::string_view name, float normalizedTime);

    // Shows the pose of the playing clips at their clocks now, without events or moving on.
    void Sample();
    // One step of dt seconds; the animation system calls it every frame.
    void Advance(float dt);

    void AddClip(PropertyClip value);
    const PropertyClip* GetClip(std::string_view name) const;
    // Binds the tracks again (after the objects below the player changed).
    void Rebind();

private:
    struct ClipState {
        double time = 0;
        bool playing = false;
        bool fresh = false;       // events at exactly `time` still fire
        bool bound = false;
        uint64_t generation = 0;  // bumps on every play and stop
        std::vector<PropertyBinding> bindings; // by track; failed ones stay unbound
        std::vector<bool> live;
    };

    int Find(std::string_view name) const;
    ClipState* StateOf(std::string_view name, const char* action);
    void EnsureStates();
    void Bind(int index);
    // The time within the clip that the clock shows.
    double Shown(const PropertyClip& c, double time) const;
    void ShowPose(int index);
    void StopOne(ClipState& state);

    std::vector<ClipState> states;
    mutable std::vector<std::string> warned;
    void WarnOnce(const std::string& key, const std::string& message) const;
};

} // namespace lurch::engine::animation
