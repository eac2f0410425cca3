/*
 * Follows one contact by id, from the frame it begins until it ends or disappears. While tracking,
 * the id is looked up again on each update; otherwise a newly begun contact is sought.
 */
#include "engine/input/PointerTracker.h"

#include "engine/input/InputState.h"

namespace lurch::engine::input {

std::optional<Touch> PointerTracker::Lookup(const InputState& input, int64_t id) {
    if (id == MOUSE_FINGER_ID) return input.MouseContact();
    const Touch* t = input.FindTouch(id);
    return t ? std::optional<Touch>(*t) : std::nullopt;
}

std::optional<Touch> PointerTracker::Update(const InputState& input, const std::function<bool(core::Vec2)>& startsOn) {
    if (tracking) {
        std::optional<Touch> current = Lookup(input, fingerId);
        if (current) {
            if (current->phase == TouchPhase::Ended) tracking = false;
            return current;
        }
        // Falls through, so a new contact can be claimed in this same call.
        tracking = false; // gone without an end we saw (not updated for a while)
    }
    std::vector<Touch> candidates = input.Touches();
    // Added last, so a qualifying finger wins over the mouse.
    if (std::optional<Touch> mouse = input.MouseContact()) candidates.push_back(*mouse);
    for (const Touch& t : candidates)
        if (t.phase == TouchPhase::Began && startsOn(t.position)) {
            tracking = true;
            fingerId = t.fingerId;
            return t;
        }
    return std::nullopt;
}

} // namespace lurch::engine::input
