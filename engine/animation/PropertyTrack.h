#pragma once
#include <string>

#include "engine/animation/Curve.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

// One animated value of a clip player's clip: the object at `path` below the player ("" for
// the player's own object), and a property "Component.member[.member...][.channel]":
// "Transform.localPosition.y", "Transform.localEulerAngles.z", "Transform.localScale",
// "RectTransform.anchoredPosition.x", "Image.color.a". Any described float, vector or colour
// member can be named; a vector or colour named without a channel takes the value on every
// channel (a uniform scale).
struct PropertyTrack {
    std::string path;
    std::string property;
    Curve curve;
};
void Describe(core::TypeBuilder<PropertyTrack>& type);

} // namespace lurch::engine::animation
