#pragma once
// The objects that outlive scene loads (location manager, loading screen, time manager) are
// made by every load of the file that holds them, so the root scene's reload brings a second
// copy. The first one that wakes stays for the whole run; a later copy removes its object at
// the end of the frame, before any of it has started.
#include "engine/core/Component.h"

namespace lurch::game::race {

// For Awake. `existing` is the instance already registered (or null). True: `self` is the
// single instance and its top-level object joined the persistent set. False: `self` is a later
// copy and its object is on its way out.
bool KeepSingle(engine::core::Component& self, const engine::core::Component* existing);

} // namespace lurch::game::race
