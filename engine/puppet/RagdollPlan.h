#pragma once
// A whole ragdoll description: its bodies (the root first, parents before children), the
// pairs of bodies that must not collide although no joint joins them, and where the prop
// holder sits.
#include <string>
#include <utility>
#include <vector>

#include "engine/puppet/RagdollBodyPlan.h"

namespace lurch::engine::puppet {

struct RagdollPlan {
    std::vector<RagdollBodyPlan> bodies;
    std::vector<std::pair<std::string, std::string>> ignoredPairs;
    std::string propHolderBody;       // empty: no holder
    core::Vec3 propHolderPosition{0}; // in that body's frame

    int Find(const std::string& bodyName) const {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].name == bodyName) return int(i);
        return -1;
    }
};

} // namespace lurch::engine::puppet
