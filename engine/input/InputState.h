#pragma once
// The input of one runtime: keys, pointer buttons and position, fingers, the named axes and the
// cursor flags. The platform feeds it events; game code reads it through the Input facade.
// Made on first use and lives exactly as long as its runtime, so each test runtime starts
// with no input.
//
// Frames. Every event belongs to one frame. An event fed while a frame runs (the platform pumps
// in the PumpEvents stage) belongs to that frame; an event fed between frames (tests, tools)
// belongs to the next one. Edges (GetKeyDown/Up, GetPointerButtonDown/Up, touch phases) and the
// axes read as their event's frame's values during that whole frame and as nothing in any
// other, so there is no reset to call and the order of the PumpEvents hooks does not matter.
// A release fed in the frame of its press is held back to the next frame: a tap between two
// frames is seen as a press in one frame and a release in the next.
//
// Positions are window pixels, origin top-left, y down (the canvas's convention). The axes are
// in units of AXIS_UNITS_PER_PIXEL per pixel, "Mouse Y" positive when the pointer moves up.
//
// Recording and replay. Observers see every event taken, with the frame it belongs to. A replay
// blocks the live feeds (the platform's, a script's) and feeds its events through
// FeedRecorded in the input stage of their frame; nothing reads the input between the
// platform's pump and that point, so the frame sees what the recorded one saw.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/ButtonState.h"
#include "engine/input/FingerSet.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::input {

// 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
inline constexpr int POINTER_BUTTON_COUNT = 5;
inline constexpr float AXIS_UNITS_PER_PIXEL = 0.1f;

class InputState {
public:
    static InputState& For(core::Runtime& runtime);
    // The runtime's state if it has one yet.
    static InputState* Find(const core::Runtime& runtime);
    // Null when no runtime exists.
    static InputState* ForCurrent();

    explicit InputState(core::Runtime& runtime);
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // --- Fed by the platform ---
    // A repeat of a key that is already down is no new press: feed key repeats or not.
    void FeedKey(Key key, bool down);
    void FeedMouseButton(int button, bool down, core::Vec2 position);
    // `delta` is the motion the device reported (it keeps coming while the cursor is locked).
    void FeedMouseMotion(core::Vec2 position, core::Vec2 delta);
    // Wheel notches, positive away from the user; fractions from fine-grained wheels are fine.
    void FeedMouseWheel(float notches);
    // Began, Moved or Ended (Stationary is ignored), position in pixels.
    void FeedTouch(int64_t fingerId, TouchPhase phase, core::Vec2 position);
    // Any of the above, as an event.
    void Feed(const InputEvent& event);

    // --- Watched and replayed ---
    // Called for every event taken (fed live or recorded; not the ones dropped as invalid or
    // blocked), in the order fed, with the frame the event belongs to.
    using Observer = std::function<void(const InputEvent& event, uint64_t frame)>;
    int AddObserver(Observer observer);
    void RemoveObserver(int id);
    // While blocked, the feeds above drop everything; only FeedRecorded gets through.
    void SetLiveFeedsBlocked(bool blocked) { liveFeedsBlocked = blocked; }
    bool LiveFeedsBlocked() const { return liveFeedsBlocked; }
    // Takes the event as its typed feed would, blocked or not.
    void FeedRecorded(const InputEvent& event);

    // --- Read by the game ---
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // Mouse buttons, and button 0 for the finger that drives the pointer (see FingerSet.h).
    bool GetPointerButton(int button) const;
    bool GetPointerButtonDown(int button) const;
    bool GetPointerButtonUp(int button) const;
    core::Vec2 PointerPosition() const { return pointerPosition; }
    std::vector<Touch> Touches() const { return fingers.Touches(); }
    int TouchCount() const { return fingers.Count(); }
    // Valid until the next event or frame.
    const Touch* FindTouch(int64_t fingerId) const { return fingers.Find(fingerId); }
    // The left mouse button as a finger (MOUSE_FINGER_ID) while it is down and in the frame it
    // comes up; a finger's press of pointer button 0 is not included.
    std::optional<Touch> MouseContact() const;
    // "Mouse X", "Mouse Y" (mouse motion plus a second finger's drag) and "Mouse ScrollWheel"
    // (wheel notches plus pinch notches). Any other name logs a warning once and reads 0.
    float GetAxis(std::string_view name) const;

    // Asked for by the game, applied by the platform (relative mouse mode, cursor shown).
    void SetCursorLocked(bool locked) { cursorLocked = locked; }
    bool CursorLocked() const { return cursorLocked; }
    void SetCursorVisible(bool visible) { cursorVisible = visible; }
    bool CursorVisible() const { return cursorVisible; }

    // The frame whose input is being read.
    uint64_t Frame() const { return liveFrame; }

private:
    using Event = InputEvent;

    void Take(const Event& event);
    void Apply(const Event& event);
    void MouseMovedTo(core::Vec2 position);
    // Moves the live state on to the runtime's current frame.
    void Advance();
    void FrameEnded();
    uint64_t RuntimeFrame() const;

    core::Runtime& runtime;
    uint64_t liveFrame = 0;
    uint64_t completedFrame = 0; // last frame whose EndOfFrame stage ran
    std::vector<Event> pending;  // fed between frames, for the next one

    std::array<ButtonState, KEY_COUNT> keys;
    std::array<ButtonState, POINTER_BUTTON_COUNT> pointerButtons;
    ButtonState mouseLeft; // the mouse alone, for MouseContact
    FingerSet fingers;
    core::Vec2 pointerPosition{0};
    core::Vec2 mousePosition{0};
    core::Vec2 mouseDownPosition{0};
    core::Vec2 mouseMovedThisFrame{0}; // pixels the cursor moved
    core::Vec2 mouseAxisDelta{0};      // motion the device reported
    float wheelNotches = 0;
    bool mouseSeen = false;
    bool cursorLocked = false;
    bool cursorVisible = true;
    mutable std::vector<std::string> warnedAxes;
    std::vector<std::pair<int, Observer>> observers;
    int nextObserverId = 1;
    bool liveFeedsBlocked = false;
};

} // namespace lurch::engine::input
