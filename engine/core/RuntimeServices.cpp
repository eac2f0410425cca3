#include "engine/core/RuntimeServices.h"

#include <algorithm>

namespace lurch::engine::core {

RuntimeServices::~RuntimeServices() { DestroyOwned(); }

void* RuntimeServices::FindSlot(Key key) const {
    for (const Slot& slot : slots)
        if (slot.key == key) return slot.service;
    return nullptr;
}

void RuntimeServices::AddOwned(Key key, void* service, Destroy destroy) { slots.push_back({key, service, destroy}); }

bool RuntimeServices::AttachSlot(Key key, void* service) {
    if (FindSlot(key)) return false;
    slots.push_back({key, service, nullptr});
    return true;
}

bool RuntimeServices::DetachSlot(Key key, const void* service) {
    auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.key == key; });
    if (it == slots.end() || it->service != service) return false;
    assert(!it->destroy && "an owned service is never detached; the runtime destroys it");
    if (it->destroy) return false;
    slots.erase(it);
    return true;
}

void RuntimeServices::DestroyOwned() {
    // Out of the list before its destructor runs, so that destructor (and whatever it calls)
    // no longer finds it; a service made meanwhile is taken by the next round.
    for (;;) {
        auto newest = std::find_if(slots.rbegin(), slots.rend(), [](const Slot& s) { return s.destroy != nullptr; });
        if (newest == slots.rend()) return;
        const Slot slot = *newest;
        slots.erase(std::next(newest).base());
        slot.destroy(slot.service);
    }
}

} // namespace lurch::engine::core
