/*
 * Mixes voices on two sides that meet in a pair of queues. Play claims a slot and sends Start;
 * Render turns it into the voice of the same index, mixes it block by block and, once it has
 * ended, pushes a report; Collect matches that report by id and frees the slot and its clip.
 * Volumes skip the queues and travel as atomics. The remembered gains of the last block are where
 * the next block's glides begin.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Spatial.h"

namespace lurch::engine::audio {

namespace {
// A NaN would pass straight through std::clamp, so values that are not finite become silence here
// and normal speed in ClampPitch.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampPitch(float v) {
    return std::isfinite(v) ? std::clamp(v, AudioMixer::MIN_PITCH, AudioMixer::MAX_PITCH) : 1.0f;
}
} // namespace

VoiceHandle AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip) return {};
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (s.id != 0) continue;
        const uint32_t id = nextId++;
        // Id 0 marks a free slot and an empty handle, so the counter skips it when it wraps.
        if (nextId == 0) nextId = 1;
        s.id = id;
        s.playing = true;
        const AudioClip* raw = clip.get();
        s.clip = std::move(clip);
        Send({CommandKind::Start, uint16_t(i), id, raw, params});
        return {uint16_t(i), id};
    }
    return {};
}

void AudioMixer::Stop(VoiceHandle voice) {
    if (!IsPlaying(voice)) return;
    // Only the flag changes: the id and clip stay until Collect, since the render side still reads
    // the clip during the fade.
    slots[voice.slot].playing = false;
    Send({CommandKind::Stop, voice.slot, voice.id, nullptr, {}});
}

void AudioMixer::Update(VoiceHandle voice, const VoiceParams& params) {
    if (!IsPlaying(voice)) return;
    Send({CommandKind::Update, voice.slot, voice.id, nullptr, params});
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const {
    return voice && voice.slot < slots.size() && slots[voice.slot].id == voice.id && slots[voice.slot].playing;
}

int AudioMixer::PlayingCount() const {
    return int(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.id != 0 && s.playing; }));
}

void AudioMixer::Send(const Command& command) {
    // Once anything is waiting, later commands queue behind it even if there is room again. A Stop
    // that overtook its Start would match no voice and be dropped, and the clip would then play
    // on.
    if (!overflow.empty() || !commands.Push(command)) overflow.push_back(command);
}

void AudioMixer::Collect() {
    while (!overflow.empty() && commands.Push(overflow.front())) overflow.pop_front();
    Report r;
    while (reports.Pop(r)) {
        Slot& s = slots[r.slot];
        if (s.id != r.id) continue;
        s = Slot{};
    }
}

void AudioMixer::SetMasterVolume(float value) { master.store(Clamp01(value), std::memory_order_relaxed); }

void AudioMixer::SetGroupVolume(AudioGroup group, float value) {
    groupVolume[size_t(group)].store(Clamp01(value), std::memory_order_relaxed);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames, float groupFrom, float groupTo) const {
    const AudioClip& clip = *v.clip;
    const int length = clip.Frames();
    const int channels = clip.Channels();
    const float* data = clip.Samples().data();
    const double step = ClampPitch(v.params.pitch);
    const bool loop = v.params.loop;
    const ChannelGains pan = Spatial::PanGains(v.params.pan);
    const float volume = Clamp01(v.params.volume);
    const float targetLeft = volume * pan.left, targetRight = volume * pan.right;
    double pos = v.position;
    if (!out) {
        // Unheard blocks advance in one step: 480 frames at pitch 2 move the position by 960, and
        // a release ends at once below.
        pos += step * frames;
        if (loop) pos = std::fmod(pos, double(length));
    } else {
        const float fromLeft = v.gainLeft, fromRight = v.gainRight;
        const float glide = frames > 0 ? 1.0f / float(frames) : 0.0f;
        const bool releasing = v.state == VoiceState::Releasing;
        for (int i = 0; i < frames; ++i) {
            float fade = 1;
            if (releasing) {
                if (v.released >= RELEASE_FRAMES) break;
                // Counts up first, so the first released frame plays at 239/240 and the 240th at
                // 0.
                fade = 1.0f - float(++v.released) / float(RELEASE_FRAMES);
            }
            if (pos >= length) {
                if (!loop) break;
                pos = std::fmod(pos, double(length));
            }
            const int i0 = int(pos);
            // The frame to blend towards: after the last one, a loop wraps to frame 0 and a
            // one-shot heads for silence (-1). With 100 frames and pos 99.25, a one-shot gives
            // 0.75 of the last sample.
            const int i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : -1);
            const float frac = float(pos - i0);
            // Reaches 1 on the last frame, so the block ends on the targets that the next one
            // starts from.
            const float k = float(i + 1) * glide;
            const float group = (groupFrom + (groupTo - groupFrom) * k) * fade;
            const float gains[CHANNELS] = {(fromLeft + (targetLeft - fromLeft) * k) * group,
                                           (fromRight + (targetRight - fromRight) * k) * group};
            for (int c = 0; c < CHANNELS; ++c) {
                const int src = channels == 1 ? 0 : c;
                const float a = data[i0 * channels + src];
                const float b = i1 >= 0 ? data[i1 * channels + src] : 0.0f;
                out[i * CHANNELS + c] += (a + (b - a) * frac) * gains[c];
            }
            pos += step;
        }
    }
    v.gainLeft = targetLeft;
    v.gainRight = targetRight;
    v.position = pos;
    if ((!loop && pos >= length) || (v.state == VoiceState::Releasing && (!out || v.released >= RELEASE_FRAMES)))
        v.state = VoiceState::Ended;
}

void AudioMixer::Render(float* out, int frames) {
    Command c;
    while (commands.Pop(c)) {
        Voice& v = voices[c.slot];
        switch (c.kind) {
        case CommandKind::Start: {
            // Clips start on silence, so the first block starts at its level without a glide.
            const ChannelGains pan = Spatial::PanGains(c.params.pan);
            const float volume = Clamp01(c.params.volume);
            v = Voice{c.id, c.clip, 0.0, c.params, VoiceState::Playing, volume * pan.left, volume * pan.right};
            break;
        }
        case CommandKind::Stop:
            // A voice not yet heard has nothing to fade.
            if (v.id == c.id && v.state == VoiceState::Playing)
                v.state = v.position > 0 ? VoiceState::Releasing : VoiceState::Ended;
            break;
        case CommandKind::Update:
            if (v.id == c.id) v.params = c.params;
            break;
        }
    }

    if (out) std::memset(out, 0, sizeof(float) * size_t(frames) * CHANNELS);
    // Volumes glide from what the last block was heard at, so a moving slider does not crackle;
    // the first block starts at the volumes as they are.
    std::array<float, AUDIO_GROUP_COUNT> groupTo;
    for (size_t g = 0; g < groupTo.size(); ++g) {
        groupTo[g] = groupVolume[g].load(std::memory_order_relaxed);
        if (heardGroup[g] < 0) heardGroup[g] = groupTo[g];
    }
    const float masterTo = master.load(std::memory_order_relaxed);
    if (heardMaster < 0) heardMaster = masterTo;
    for (Voice& v : voices) {
        if ((v.state != VoiceState::Playing && v.state != VoiceState::Releasing) || frames <= 0) continue;
        const size_t g = size_t(v.params.group);
        MixVoice(v, out, frames, heardGroup[g], groupTo[g]);
    }
    if (out) {
        // The share of the gap to close per frame: 1 / (0.15 × 48000) is 1/7200, so about 37% of
        // the gap is left after 7200 frames.
        static const float release = 1.0f - std::exp(-1.0f / (LIMITER_RELEASE * float(SAMPLE_RATE)));
        const float glide = frames > 0 ? 1.0f / float(frames) : 0.0f;
        for (int i = 0; i < frames; ++i) {
            float* frame = out + i * CHANNELS;
            const float masterGain = heardMaster + (masterTo - heardMaster) * float(i + 1) * glide;
            const float peak = std::max(std::abs(frame[0]), std::abs(frame[1])) * masterGain;
            const float wanted = peak > LIMIT ? LIMIT / peak : 1.0f;
            // Drops at once, recovers slowly. A peak of 1.9 wants 0.5 and gets it on that same
            // frame, while rising only moves part of the way, never past `wanted`.
            limiterGain = wanted < limiterGain ? wanted : limiterGain + (wanted - limiterGain) * release;
            for (int ch = 0; ch < CHANNELS; ++ch) frame[ch] = std::clamp(frame[ch] * masterGain * limiterGain, -1.0f, 1.0f);
        }
    }
    heardGroup = groupTo;
    heardMaster = masterTo;

    for (size_t i = 0; i < voices.size(); ++i) {
        Voice& v = voices[i];
        if (v.state != VoiceState::Ended) continue;
        // With the report queue full the voice stays Ended and is tried again on the next Render.
        // Clearing it first would lose the report, and the game side would keep the slot busy for
        // good.
        if (!reports.Push({uint16_t(i), v.id})) break; // heard next time
        v = Voice{};
    }
}

} // namespace lurch::engine::audio
