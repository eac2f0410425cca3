/*
 * Assigns each input event to a frame and keeps the state that the game reads during that frame.
 * Typed feeds build an event and pass it through Feed to Take, which drops invalid ones, tells the
 * observers and then either applies the event or queues it for the next frame. Advance opens a new
 * frame by clearing per-frame values and applying the queue. It is reached from both the
 * PumpEvents hook and Take, whichever comes first, and the EndOfFrame hook marks where queueing
 * starts.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::input {

namespace {

// Separate bits in ButtonState's holders: with mouse and finger both on button 0 the value is 3,
// and a mouse release leaves 2, still held.
constexpr uint8_t MOUSE_SOURCE = 1;
constexpr uint8_t FINGER_SOURCE = 2;

// Apply indexes its arrays with no check of its own, so fed events have to pass these tests first.
bool ValidButton(int button) { return button >= 0 && button < POINTER_BUTTON_COUNT; }
bool ValidKey(Key key) { return key != Key::None && int(key) < KEY_COUNT; }

// Only events that change something are taken (and seen by observers).
bool Valid(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Key: return ValidKey(e.key);
    case InputEvent::Kind::MouseButton: return ValidButton(e.button);
    case InputEvent::Kind::MouseMotion:
    case InputEvent::Kind::MouseWheel: return true;
    case InputEvent::Kind::Touch: return e.phase != TouchPhase::Stationary;
    }
    // Reached only for a kind outside the enum; such an event is dropped.
    return false;
}

} // namespace

InputState* InputState::Find(const core::Runtime& runtime) { return runtime.Services().Find<InputState>(); }

InputState& InputState::For(core::Runtime& runtime) {
    // The runtime owns the state and destroys it after its hooks.
    return runtime.Services().GetOrAdd<InputState>([&] {
        auto state = std::make_unique<InputState>(runtime);
        // Runs in frames without events too, so that last frame's edges, motion and touch phases
        // expire.
        runtime.AddStageHook(core::FrameStage::PumpEvents, [s = state.get()] { s->Advance(); });
        runtime.AddStageHook(core::FrameStage::EndOfFrame, [s = state.get()] { s->FrameEnded(); });
        return state;
    });
}

InputState* InputState::ForCurrent() {
    core::Runtime* runtime = core::Runtime::CurrentOrNull();
    return runtime ? &For(*runtime) : nullptr;
}

// Made between frames or inside one, it cannot tell which: it takes "between", so an early
// event is at worst a frame late rather than lost.
InputState::InputState(core::Runtime& r) : runtime(r), liveFrame(RuntimeFrame()), completedFrame(RuntimeFrame()) {}

uint64_t InputState::RuntimeFrame() const { return runtime.GetTime().frameCount; }

void InputState::FrameEnded() { completedFrame = RuntimeFrame(); }

void InputState::Advance() {
    const uint64_t frame = RuntimeFrame();
    // Makes repeated calls within a frame harmless; without it a second call would wipe motion
    // already gathered in this frame.
    if (frame <= liveFrame) return;
    for (ButtonState& k : keys) k.BeginFrame(frame);
    for (ButtonState& b : pointerButtons) b.BeginFrame(frame);
    mouseLeft.BeginFrame(frame);
    fingers.BeginFrame();
    mouseMovedThisFrame = core::Vec2(0);
    mouseAxisDelta = core::Vec2(0);
    wheelNotches = 0;
    // Set before the queue is applied, because Apply stamps presses and releases with liveFrame.
    // The resets above also come first, so queued events land on the new frame's clean values.
    liveFrame = frame;
    std::vector<Event> due;
    due.swap(pending);
    for (const Event& e : due) Apply(e);
}

void InputState::Take(const Event& event) {
    if (!Valid(event)) return;
    Advance();
    // With completedFrame 7 and the runtime at 8, frame 8 is running and the event is applied now.
    // Once FrameEnded sets completedFrame to 8, an event belongs to frame 9 and waits in pending.
    const bool inFrame = RuntimeFrame() > completedFrame;
    const uint64_t frame = inFrame ? RuntimeFrame() : RuntimeFrame() + 1;
    // By index: an observer may add or remove observers.
    for (size_t i = 0; i < observers.size(); ++i) {
        // Called through a copy, since an observer that removes itself would otherwise destroy the
        // function while it runs. Observers run before Apply, so the state they read does not yet
        // include this event.
        Observer observer = observers[i].second;
        observer(event, frame);
    }
    if (inFrame)
        Apply(event);
    else
        pending.push_back(event);
}

void InputState::Feed(const InputEvent& event) {
    if (!liveFeedsBlocked) Take(event);
}

void InputState::FeedRecorded(const InputEvent& event) { Take(event); }

int InputState::AddObserver(Observer observer) {
    observers.emplace_back(nextObserverId, std::move(observer));
    return nextObserverId++;
}

void InputState::RemoveObserver(int id) {
    std::erase_if(observers, [id](const auto& o) { return o.first == id; });
}

void InputState::FeedKey(Key key, bool down) { Feed(InputEvent::MakeKey(key, down)); }

void InputState::FeedMouseButton(int button, bool down, core::Vec2 position) {
    Feed(InputEvent::MakeMouseButton(button, down, position));
}

void InputState::FeedMouseMotion(core::Vec2 position, core::Vec2 delta) {
    Feed(InputEvent::MakeMouseMotion(position, delta));
}

void InputState::FeedMouseWheel(float notches) { Feed(InputEvent::MakeMouseWheel(notches)); }

void InputState::FeedTouch(int64_t fingerId, TouchPhase phase, core::Vec2 position) {
    Feed(InputEvent::MakeTouch(fingerId, phase, position));
}

// Button events come through here as well, so a click at a new place counts as cursor movement. It
// does not touch mouseAxisDelta, which takes only device motion.
void InputState::MouseMovedTo(core::Vec2 position) {
    if (!mouseSeen) mousePosition = position; // no jump from the origin on the first event
    mouseSeen = true;
    mouseMovedThisFrame += position - mousePosition;
    mousePosition = position;
    pointerPosition = position;
}

void InputState::Apply(const Event& e) {
    const uint64_t frame = liveFrame;
    switch (e.kind) {
    case Event::Kind::Key:
        if (e.down)
            keys[size_t(e.key)].Press(frame);
        else
            keys[size_t(e.key)].Release(frame);
        break;
    case Event::Kind::MouseButton: {
        MouseMovedTo(e.position);
        ButtonState& b = pointerButtons[size_t(e.button)];
        if (e.down) {
            b.Press(frame, MOUSE_SOURCE);
            if (e.button == 0) {
                // A repeated down while the button is held must not move the start of the contact.
                if (!mouseLeft.Held()) mouseDownPosition = e.position;
                mouseLeft.Press(frame);
            }
        } else {
            b.Release(frame, MOUSE_SOURCE);
            if (e.button == 0) mouseLeft.Release(frame);
        }
        break;
    }
    case Event::Kind::MouseMotion:
        MouseMovedTo(e.position);
        mouseAxisDelta += e.delta;
        break;
    case Event::Kind::MouseWheel:
        wheelNotches += e.amount;
        break;
    case Event::Kind::Touch: {
        const FingerSet::PointerEffect effect = fingers.Feed(e.fingerId, e.phase, e.position);
        if (effect.move) pointerPosition = effect.position;
        // Release goes before press because one touch event can carry both, when a new touch-down
        // replaces a lost lift. The other way round, the release would undo the press and leave
        // the button up under a resting finger.
        if (effect.release) pointerButtons[0].Release(frame, FINGER_SOURCE);
        if (effect.press) pointerButtons[0].Press(frame, FINGER_SOURCE);
        break;
    }
    }
}

// Edges are matched against liveFrame: a key pressed in frame 7 reads as down-edge until Advance
// moves on to 8.
bool InputState::GetKey(Key key) const { return ValidKey(key) && keys[size_t(key)].Held(); }
bool InputState::GetKeyDown(Key key) const { return ValidKey(key) && keys[size_t(key)].DownIn(liveFrame); }
bool InputState::GetKeyUp(Key key) const { return ValidKey(key) && keys[size_t(key)].UpIn(liveFrame); }

bool InputState::GetPointerButton(int button) const {
    return ValidButton(button) && pointerButtons[size_t(button)].Held();
}
bool InputState::GetPointerButtonDown(int button) const {
    return ValidButton(button) && pointerButtons[size_t(button)].DownIn(liveFrame);
}
bool InputState::GetPointerButtonUp(int button) const {
    return ValidButton(button) && pointerButtons[size_t(button)].UpIn(liveFrame);
}

std::optional<Touch> InputState::MouseContact() const {
    const bool endedNow = !mouseLeft.Held() && mouseLeft.UpIn(liveFrame);
    if (!mouseLeft.Held() && !endedNow) return std::nullopt;
    Touch t{MOUSE_FINGER_ID, TouchPhase::Stationary, mousePosition, mouseMovedThisFrame, mouseDownPosition};
    // Began is tested first, so a click pressed and released in frame 5 reads Began there, Ended
    // in frame 6 when the held-back release happens, and nothing in frame 7.
    if (mouseLeft.DownIn(liveFrame))
        t.phase = TouchPhase::Began;
    else if (endedNow)
        t.phase = TouchPhase::Ended;
    else if (mouseMovedThisFrame != core::Vec2(0))
        t.phase = TouchPhase::Moved;
    return t;
}

float InputState::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return (mouseAxisDelta.x + fingers.AxisDelta().x) * AXIS_UNITS_PER_PIXEL;
    // Negated because pixel y grows downwards: 20 pixels up is a delta of -20 and reads as 2.
    if (name == "Mouse Y") return -(mouseAxisDelta.y + fingers.AxisDelta().y) * AXIS_UNITS_PER_PIXEL;
    if (name == "Mouse ScrollWheel") return wheelNotches + fingers.PinchNotches();
    // Remembers each unknown name, so a game polling it every frame logs one warning instead of a
    // flood.
    if (std::find(warnedAxes.begin(), warnedAxes.end(), name) == warnedAxes.end()) {
        warnedAxes.emplace_back(name);
        core::Log::Warning("Input axis \"" + std::string(name) +
                           "\" is not defined (known: \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\"); it reads 0");
    }
    return 0;
}

} // namespace lurch::engine::input
