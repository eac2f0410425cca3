/*
 * Forwards each static call to the current runtime's InputState, looked up anew every time, so no
 * state is kept here and a change of runtime takes effect at the next call. Because the lookup
 * creates a missing state, even a plain read can be what makes it.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"

namespace lurch::engine::input {

InputState* Input::State() { return InputState::ForCurrent(); }

bool Input::GetKey(Key key) {
    InputState* s = State();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    InputState* s = State();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    InputState* s = State();
    return s && s->GetKeyUp(key);
}
bool Input::GetPointerButton(int button) {
    InputState* s = State();
    return s && s->GetPointerButton(button);
}
bool Input::GetPointerButtonDown(int button) {
    InputState* s = State();
    return s && s->GetPointerButtonDown(button);
}
bool Input::GetPointerButtonUp(int button) {
    InputState* s = State();
    return s && s->GetPointerButtonUp(button);
}
core::Vec2 Input::PointerPosition() {
    InputState* s = State();
    return s ? s->PointerPosition() : core::Vec2(0);
}
std::vector<Touch> Input::Touches() {
    InputState* s = State();
    return s ? s->Touches() : std::vector<Touch>{};
}
int Input::TouchCount() {
    InputState* s = State();
    return s ? s->TouchCount() : 0;
}
std::optional<Touch> Input::FindTouch(int64_t fingerId) {
    InputState* s = State();
    const Touch* t = s ? s->FindTouch(fingerId) : nullptr;
    // Copies the touch out, because the pointer from InputState is valid only until the next event
    // or frame.
    return t ? std::optional<Touch>(*t) : std::nullopt;
}
float Input::GetAxis(std::string_view name) {
    InputState* s = State();
    return s ? s->GetAxis(name) : 0.0f;
}
void Input::SetCursorLocked(bool locked) {
    // With no runtime the request is dropped, not remembered for a later one.
    if (InputState* s = State()) s->SetCursorLocked(locked);
}
bool Input::CursorLocked() {
    InputState* s = State();
    return s && s->CursorLocked();
}
void Input::SetCursorVisible(bool visible) {
    if (InputState* s = State()) s->SetCursorVisible(visible);
}
bool Input::CursorVisible() {
    InputState* s = State();
    // With no runtime the cursor counts as visible, matching the default of a new InputState.
    return !s || s->CursorVisible();
}

} // namespace lurch::engine::input
