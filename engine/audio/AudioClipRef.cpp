/*
 * Builds clip references around a shared immutable set of takes, and reads them from scene values.
 * Copies of a reference share one set, which is what equality compares, so two references built
 * separately from the same clip differ.
 */
#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioClips.h"

namespace lurch::engine::audio {

namespace {
const std::vector<std::shared_ptr<const AudioClip>>& NoTakes() {
    static const std::vector<std::shared_ptr<const AudioClip>> none;
    return none;
}
const std::string& NoName() {
    static const std::string none;
    return none;
}
} // namespace

AudioClipRef::AudioClipRef(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // The name is copied before the clip is moved into the set.
    std::string name = clip->Name();
    set = std::make_shared<const Set>(Set{std::move(name), {std::move(clip)}});
}

AudioClipRef::AudioClipRef(std::string name, std::vector<std::shared_ptr<const AudioClip>> takes) {
    // May leave no takes at all; the reference then keeps its name but tests false.
    std::erase(takes, nullptr);
    set = std::make_shared<const Set>(Set{std::move(name), std::move(takes)});
}

const std::string& AudioClipRef::Name() const { return set ? set->name : NoName(); }

const std::vector<std::shared_ptr<const AudioClip>>& AudioClipRef::Takes() const { return set ? set->takes : NoTakes(); }

} // namespace lurch::engine::audio

namespace lurch::engine::core {

bool Codec<audio::AudioClipRef>::Read(audio::AudioClipRef& out, const Value& v, ReadContext& c) {
    // Null, like an empty string, is a valid way to say no clip.
    if (v.IsNull()) return out = {}, true;
    if (!v.IsString()) return c.Fail(detail::Mismatch("audio clip name", v));
    if (v.AsString().empty()) return out = {}, true;
    audio::AudioClipRef found = audio::AudioClips::Find(v.AsString());
    if (!found) {
        std::string known;
        for (const std::string& name : audio::AudioClips::Names()) known += (known.empty() ? "" : ", ") + name;
        return c.Fail("unknown audio clip \"" + v.AsString() + "\" (known: " + known + ")");
    }
    out = std::move(found);
    return true;
}

} // namespace lurch::engine::core
