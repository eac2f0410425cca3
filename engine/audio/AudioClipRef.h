#pragma once
// What a source's clip field holds: one clip, or a named set of takes of the same sound (the
// footsteps) of which each play picks one. Scene files name it, `"clip": "synth:click"`;
// reading an unknown name fails the load with the known names in the message.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Codec.h"

namespace lurch::engine::audio {

class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(std::shared_ptr<const AudioClip> clip);
    AudioClipRef(std::string name, std::vector<std::shared_ptr<const AudioClip>> takes);

    // The name it is found by (a single clip's own name).
    const std::string& Name() const;
    const std::vector<std::shared_ptr<const AudioClip>>& Takes() const;
    int TakeCount() const { return int(Takes().size()); }
    explicit operator bool() const { return set && !set->takes.empty(); }
    bool operator==(const AudioClipRef& other) const { return set == other.set; }

private:
    struct Set {
        std::string name;
        std::vector<std::shared_ptr<const AudioClip>> takes;
    };
    std::shared_ptr<const Set> set;
};

} // namespace lurch::engine::audio

namespace lurch::engine::core {
template <> struct Codec<audio::AudioClipRef> {
    static std::string Name() { return "audio clip"; }
    static bool Read(audio::AudioClipRef& out, const Value& v, ReadContext& c);
    static Value Write(const audio::AudioClipRef& in, WriteContext&) { return in ? Value(in.Name()) : Value(); }
};
} // namespace lurch::engine::core
