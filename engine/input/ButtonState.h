#pragma once
// Held state and the frames of the last press and release of one key or button. Presses come
// from up to eight sources (a bit each), so a mouse button and a finger sharing pointer
// button 0 release it only when both have let go.
#include <cstdint>

namespace lurch::engine::input {

class ButtonState {
public:
    void Press(uint64_t frame, uint8_t source = 1);
    void Release(uint64_t frame, uint8_t source = 1);
    // Start of `frame`: a release held back from the press's own frame happens now.
    void BeginFrame(uint64_t frame);

    bool Held() const { return holders != 0; }
    bool DownIn(uint64_t frame) const { return downFrame == frame; }
    bool UpIn(uint64_t frame) const { return upFrame == frame; }

private:
    uint64_t downFrame = 0; // frames count from 1: 0 is "never"
    uint64_t upFrame = 0;
    uint8_t holders = 0;
    bool releasePending = false;
};

} // namespace lurch::engine::input
