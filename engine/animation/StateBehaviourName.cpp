/*
 * Reads a state behaviour's type name and accepts it only if the global registry has it, so types
 * must be registered before such data is read. On failure the output stays untouched and the
 * message lists the known names.
 */
#include "engine/animation/StateBehaviourName.h"

#include "engine/animation/StateBehaviourRegistry.h"

namespace lurch::engine::core {

bool Codec<animation::StateBehaviourName>::Read(animation::StateBehaviourName& out, const Value& v, ReadContext& c) {
    if (!v.IsString()) return c.Fail(detail::Mismatch("state behaviour type name", v));
    const auto& registry = animation::StateBehaviourRegistry::Global();
    if (!registry.Has(v.AsString())) {
        std::string known;
        for (const std::string& n : registry.Names()) known += (known.empty() ? "" : ", ") + n;
        return c.Fail("unknown state behaviour type \"" + v.AsString() + "\" (known: " + (known.empty() ? "none" : known) + ")");
    }
    out.name = v.AsString();
    return true;
}

} // namespace lurch::engine::core
