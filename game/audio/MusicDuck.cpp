/*
 * Keeps a list of the enabled markers and answers whether the source of at least one is playing.
 * OnEnable and OnDisable maintain the list, Awake fills in a missing source, and MusicPlayer polls
 * AnySounding in its update.
 */
#include "game/audio/MusicDuck.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace lurch::game::audio {

namespace {
std::vector<MusicDuck*>& Listed() {
    static std::vector<MusicDuck*> enabled;
    return enabled;
}
} // namespace

void MusicDuck::Describe(engine::core::TypeBuilder<MusicDuck>& type) { type.Field("source", &MusicDuck::source); }

void MusicDuck::Awake() {
    if (!source) source = GetSceneObject().GetComponent<engine::audio::AudioSource>();
    if (!source)
        engine::core::Log::Warning(GetSceneObject().Path() +
                                   " (MusicDuck): no source and no AudioSource on the object, so the music never gives way");
}

void MusicDuck::OnEnable() { Listed().push_back(this); }

// The list holds bare pointers, so a marker has to leave it here; AnySounding would otherwise read
// one that may be gone.
void MusicDuck::OnDisable() { std::erase(Listed(), this); }

bool MusicDuck::IsSounding() const {
    const engine::audio::AudioSource* sound = source.Get();
    return sound && sound->IsPlaying();
}

bool MusicDuck::AnySounding() {
    return std::any_of(Listed().begin(), Listed().end(), [](const MusicDuck* duck) { return duck->IsSounding(); });
}

} // namespace lurch::game::audio
