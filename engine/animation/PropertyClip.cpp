/*
 * Names the fields of clips and tracks for reflection and works out how long a clip lasts.
 */
#include "engine/animation/PropertyClip.h"

#include <algorithm>

namespace lurch::engine::animation {

void Describe(core::TypeBuilder<PropertyTrack>& type) {
    type.Field("path", &PropertyTrack::path).Field("property", &PropertyTrack::property).Field("curve", &PropertyTrack::curve);
}

void Describe(core::TypeBuilder<PropertyClip>& type) {
    type.Field("name", &PropertyClip::name)
        .Field("length", &PropertyClip::length)
        .Field("wrapMode", &PropertyClip::wrapMode)
        .Field("speed", &PropertyClip::speed)
        .Field("tracks", &PropertyClip::tracks)
        .Field("events", &PropertyClip::events);
}

// A positive length wins, even over later keys. Otherwise the latest key or event counts: keys to
// 1.5 and an event at 2 give 2, and an empty clip gives 0.
float PropertyClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const PropertyTrack& t : tracks) end = std::max(end, t.curve.EndTime());
    for (const AnimationEvent& e : events) end = std::max(end, e.time);
    return end;
}

} // namespace lurch::engine::animation
