#pragma once
// `--autoplay`: a scripted player whose only way into the game is one thumb on the canvas.
// Each frame, in the input stage right after the platform has pumped its events, it looks at
// the screen, picks the first situation that recognises itself and lets it play that frame;
// the touches it makes land in the same frame and the same order as a real finger's would,
// headless or in a window. When a real finger or the mouse button is on the glass, the thumb
// lifts and waits until the glass has been free for a moment, so it never fights a person.
//
// Deterministic: it reads only the frame's state and the frame time, draws no random numbers.
#include <memory>
#include <vector>

#include "app/autoplay/Situation.h"
#include "app/autoplay/Thumb.h"

namespace lurch::engine::core {
class Runtime;
}
namespace lurch::engine::input {
class InputState;
}

namespace lurch::app::autoplay {

class AutoplayDirector {
public:
    // How long the glass must be free of real touches before the thumb comes back.
    static constexpr double YIELD_SECONDS = 1.0;
    // The thumb's top speed, in lengths of the screen's short side per second.
    static constexpr float PACE_SCREENS_PER_SECOND = 1.25f;

    // Plays every situation it knows. Make it after the platform loop, so its input hook runs
    // after the platform's pump and sees this frame's real touches.
    explicit AutoplayDirector(engine::core::Runtime& runtime);
    ~AutoplayDirector();
    AutoplayDirector(const AutoplayDirector&) = delete;
    AutoplayDirector& operator=(const AutoplayDirector&) = delete;

    const Thumb& GetThumb() const { return thumb; }

private:
    void Frame();
    bool RealTouchOnGlass() const;
    void TurnTo(Situation* next);

    engine::core::Runtime& runtime;
    engine::input::InputState& input;
    Thumb thumb;
    std::vector<std::unique_ptr<Situation>> situations; // first that recognises itself plays
    Situation* current = nullptr;
    double glassFreeFor = YIELD_SECONDS;
    bool yielding = false;
    int hook = 0;
};

} // namespace lurch::app::autoplay
