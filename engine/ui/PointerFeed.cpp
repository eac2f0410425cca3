/*
 * Translates the input module's contacts into canvas pointer events once per UI dispatch stage.
 * The constructor's hook looks up the input state and the UI system on each run and does nothing
 * while either is absent. The mouse goes first, then the touches, and each changed contact is
 * queued under a small pointer id that holds from press to release.
 */
#include "engine/ui/PointerFeed.h"

#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiSystem.h"

namespace lurch::engine::ui {

PointerFeed::PointerFeed(core::Runtime& owner) : runtime(owner) {
    hook = runtime.AddStageHook(core::FrameStage::UiDispatch, [this] {
        input::InputState* in = input::InputState::Find(runtime);
        UiSystem* ui = UiSystem::Find(runtime);
        if (in && ui) Feed(*in, *ui);
    });
}

// The hook captures this object, so it must not outlive it.
PointerFeed::~PointerFeed() { runtime.RemoveStageHook(hook); }

void PointerFeed::Feed(const input::InputState& in, UiSystem& ui) {
    if (std::optional<input::Touch> mouse = in.MouseContact()) FeedContact(*mouse, ui);
    for (const input::Touch& touch : in.Touches()) FeedContact(touch, ui);
}

int PointerFeed::PointerIdFor(int64_t fingerId) {
    auto it = pointerIds.find(fingerId);
    if (it != pointerIds.end()) return it->second;
    // The mouse keeps the canvas's conventional id 0 wherever its finger id lands.
    int id = fingerId == input::MOUSE_FINGER_ID ? 0 : nextPointerId++;
    pointerIds.emplace(fingerId, id);
    return id;
}

void PointerFeed::FeedContact(const input::Touch& touch, UiSystem& ui) {
    PointerInput event;
    event.position = touch.position;
    switch (touch.phase) {
    case input::TouchPhase::Began: event.phase = PointerPhase::Down; break;
    case input::TouchPhase::Moved: event.phase = PointerPhase::Move; break;
    case input::TouchPhase::Ended: event.phase = PointerPhase::Up; break;
    // Leaves before an id is assigned, since nothing is queued.
    case input::TouchPhase::Stationary: return;
    }
    event.pointerId = PointerIdFor(touch.fingerId);
    // Forgotten only after the id was read, so the release carries the same id as its press.
    if (event.phase == PointerPhase::Up) pointerIds.erase(touch.fingerId);
    ui.QueuePointer(event);
}

} // namespace lurch::engine::ui
