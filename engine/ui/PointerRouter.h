#pragma once
// Turns raw pointer input into the UI's events, per pointer id:
//   down  -> pointer down to the first element at or above the hit that takes presses (or,
//            failing that, clicks), and "potential drag" to the first one that takes drags;
//   move  -> past the drag threshold: begin drag, then drag on every move, always to the
//            element the drag began on; a drag taken by another element than the press
//            releases the press (pointer up, no click);
//   up    -> pointer up to the pressed element, click if the release is over the same one,
//            end drag if dragging. Cancel is an up without the click.
// Elements are found by walking up from the top-most hit through the parents.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

namespace lurch::engine::ui {

class PointerRouter {
public:
    // Screen pixels, y up -> the hit element or null.
    using Raycaster = std::function<core::SceneObject*(core::Vec2)>;

    // `screenHeight` flips the input's y-down pixels to the events' y-up ones.
    void Handle(const PointerInput& input, float screenHeight, const Raycaster& raycast);
    // Drops every pointer without sending anything (a scene change).
    void Reset() { pointers.clear(); }
    bool IsDown(int pointerId) const;

    float dragThreshold = 10; // pixels

private:
    struct Pointer {
        int id = 0;
        PointerEventData data;
        bool eligibleForClick = false;
    };
    Pointer* Find(int id);
    void Down(Pointer& p, core::SceneObject* hit);
    void Move(int id);
    void Release(int id, core::SceneObject* hit, bool click);
    std::vector<Pointer> pointers;
};

} // namespace lurch::engine::ui
