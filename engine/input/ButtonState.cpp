#include "engine/input/ButtonState.h"

namespace lurch::engine::input {

void ButtonState::Press(uint64_t frame, uint8_t source) {
    if (holders == 0) downFrame = frame;
    releasePending = false; // pressed again before a held-back release: still held
    holders |= source;
}

void ButtonState::Release(uint64_t frame, uint8_t source) {
    if (!(holders & source)) return;
    if (holders == source && downFrame == frame) {
        // Keep it down for the rest of its first frame so pollers see the press.
        releasePending = true;
        return;
    }
    holders &= uint8_t(~source);
    if (holders == 0) upFrame = frame;
}

void ButtonState::BeginFrame(uint64_t frame) {
    if (!releasePending) return;
    releasePending = false;
    holders = 0;
    upFrame = frame;
}

} // namespace lurch::engine::input
