/*
 * Lists the enabled streets in the order they were enabled and offers the last as current, so
 * disabling it falls back to the one before.
 */
#include "game/audio/StreetMusic.h"

#include <vector>

namespace lurch::game::audio {

namespace {
std::vector<StreetMusic*>& Listed() {
    static std::vector<StreetMusic*> enabled;
    return enabled;
}
} // namespace

void StreetMusic::Describe(engine::core::TypeBuilder<StreetMusic>& type) { type.Field("tune", &StreetMusic::tune); }

StreetMusic* StreetMusic::Current() { return Listed().empty() ? nullptr : Listed().back(); }

void StreetMusic::OnEnable() { Listed().push_back(this); }

void StreetMusic::OnDisable() { std::erase(Listed(), this); }

} // namespace lurch::game::audio
