#pragma once
// Sums playing voices into 48 kHz stereo float: each voice's clip times its volume, its pan and
// its group's volume, all times the master volume. When cues pile up past full scale a limiter
// turns the whole mix down at once and lets it back up over LIMITER_RELEASE seconds, so a
// crowd of sounds gets quieter instead of distorting; the result never leaves [-1, 1]. A change of a playing
// voice's volume or pan, and of a group's or the master volume, glides across the next rendered
// block, and a stopped voice fades out
// over RELEASE_FRAMES, so moving and stopping sources do not crackle. Two sides:
// - the game side (one thread: Play, Stop, Update, IsPlaying, Collect, the volumes) owns the
//   clips and the voice slots;
// - the render side (the audio callback, or the game thread itself with no device) calls
//   Render, which takes the game side's commands, mixes or just advances, and reports the
//   voices that ended.
// The sides talk through two lock-free queues; the game side keeps each clip alive until the
// render side has reported its voice done, so no clip is ever freed inside the callback.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/SpscQueue.h"

namespace lurch::engine::audio {

struct VoiceParams {
    float volume = 1; // clamped to [0, 1]
    float pitch = 1;  // playback rate, clamped to [MIN_PITCH, MAX_PITCH]
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;
    float pan = 0; // [-1, 1], negative to the left (Spatial::PanGains)
    bool operator==(const VoiceParams&) const = default;
};

struct VoiceHandle {
    uint16_t slot = 0;
    uint32_t id = 0; // 0: no voice
    explicit operator bool() const { return id != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

class AudioMixer {
public:
    static constexpr int SAMPLE_RATE = AudioClip::SAMPLE_RATE;
    static constexpr int CHANNELS = 2;
    static constexpr int MAX_VOICES = 64;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.0f;
    // A stopped voice fades out over this many frames (5 ms) instead of clicking off.
    static constexpr int RELEASE_FRAMES = 240;
    // The limiter keeps peaks at or below LIMIT.
    static constexpr float LIMIT = 0.95f;
    static constexpr float LIMITER_RELEASE = 0.15f;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // --- Game side ---
    // Starts at the clip's beginning with the next Render. An empty handle when the clip is
    // null or every voice is busy.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Stop(VoiceHandle voice);
    void Update(VoiceHandle voice, const VoiceParams& params);
    // From Play until Stop, or until a Collect hears that the clip played out.
    bool IsPlaying(VoiceHandle voice) const;
    int PlayingCount() const;
    // Hears which voices ended (freeing their slots and clips) and resends commands that did
    // not fit the queue earlier. Call once a frame, after Render when there is no device.
    void Collect();

    void SetMasterVolume(float value);
    void SetGroupVolume(AudioGroup group, float value);
    float MasterVolume() const { return master.load(std::memory_order_relaxed); }
    float GroupVolume(AudioGroup group) const { return groupVolume[size_t(group)].load(std::memory_order_relaxed); }

    // --- Render side ---
    // `frames` stereo frames into `out` (2 × frames floats, overwritten); with a null `out`
    // the voices only advance, as if heard.
    void Render(float* out, int frames);

private:
    enum class CommandKind : uint8_t { Start, Stop, Update };
    struct Command {
        CommandKind kind;
        uint16_t slot;
        uint32_t id;
        const AudioClip* clip;
        VoiceParams params;
    };
    struct Report {
        uint16_t slot;
        uint32_t id;
    };
    // Game side: a slot is busy from Play until its end is collected.
    struct Slot {
        uint32_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        bool playing = false;
    };
    // Render side.
    enum class VoiceState : uint8_t { Free, Playing, Releasing, Ended };
    struct Voice {
        uint32_t id = 0;
        const AudioClip* clip = nullptr;
        double position = 0; // in clip frames
        VoiceParams params;
        VoiceState state = VoiceState::Free;
        float gainLeft = 0, gainRight = 0; // as last rendered: volume × pan
        int released = 0;                  // frames of the release fade rendered
    };

    void Send(const Command& command);
    void MixVoice(Voice& voice, float* out, int frames, float groupFrom, float groupTo) const;

    std::array<Slot, MAX_VOICES> slots;
    uint32_t nextId = 1;
    std::deque<Command> overflow; // commands the queue had no room for, in order

    std::array<Voice, MAX_VOICES> voices;
    float limiterGain = 1; // render side
    // The volumes the last block was heard at (render side); negative before the first block.
    std::array<float, AUDIO_GROUP_COUNT> heardGroup{-1.0f, -1.0f};
    float heardMaster = -1;

    SpscQueue<Command, 1024> commands;
    SpscQueue<Report, 256> reports;
    std::atomic<float> master{1.0f};
    std::array<std::atomic<float>, AUDIO_GROUP_COUNT> groupVolume{1.0f, 1.0f};
};

} // namespace lurch::engine::audio
