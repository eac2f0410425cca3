/*
 * Connects a component to its object and runtime, both reached through `owner`, which must be set
 * before these methods are called. Enabling and timed sequences are passed on to the runtime.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }

Runtime& Component::GetRuntime() const { return owner->GetRuntime(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Runtime& runtime = owner->GetRuntime();
    if (value) {
        // Before Awake only the flag changes; activation is left for later.
        if (awoken) runtime.Activate(*this);
    } else {
        runtime.NotifyDisable(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled && !destroyPending && owner->ActiveInHierarchy(); }

CoroutineId Component::StartCoroutine(Coroutine routine) {
    // Returning here destroys the unstarted routine, because the by-value parameter still owns its
    // frame.
    if (!IsActiveAndEnabled()) return 0; // an inactive owner could never resume it
    Runtime& runtime = owner->GetRuntime();
    return runtime.Coroutines().Start(*this, std::move(routine), runtime.GetTime().frameCount);
}

void Component::StopCoroutine(CoroutineId id) { owner->GetRuntime().Coroutines().Stop(id); }

void Component::StopAllCoroutines() { owner->GetRuntime().Coroutines().StopAllOf(*this); }

} // namespace lurch::engine::core
