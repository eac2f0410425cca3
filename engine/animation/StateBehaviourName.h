#pragma once
#include <string>

#include "engine/core/Codec.h"

namespace lurch::engine::animation {

// A registered state behaviour type name; an unknown name fails when the scene is read.
struct StateBehaviourName {
    std::string name;
};

} // namespace lurch::engine::animation

namespace lurch::engine::core {

template <> struct Codec<animation::StateBehaviourName> {
    static std::string Name() { return "state behaviour type"; }
    static bool Read(animation::StateBehaviourName& out, const Value& v, ReadContext& c);
    static Value Write(const animation::StateBehaviourName& in, WriteContext&) { return in.name; }
};

} // namespace lurch::engine::core
