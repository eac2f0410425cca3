#pragma once
// One kind of moment the scripted player knows how to play: the race street, the main menu,
// the tutorials, the wasted screen, the result table and the bottles. A situation recognises
// itself from what is on the screen and then plays it with the thumb, one frame at a time.
// It reads the game and never calls it: everything it does goes through the thumb.
#include <string>

namespace lurch::engine::core {
class Runtime;
}
namespace lurch::engine::ui {
class UiSystem;
}

namespace lurch::app::autoplay {

class Thumb;

class Situation {
public:
    virtual ~Situation() = default;

    // Whether the screen shows this situation now. Called every frame before Play, so it may
    // keep what it found for Play (as references: objects come and go between frames).
    virtual bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) = 0;
    // One frame of play; `seconds` is the frame's real time. While recognised, the thumb is
    // this situation's alone.
    virtual void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) = 0;
    // The director turns away (another situation, or a real finger took over) and has lifted
    // the thumb: forget any stroke in progress.
    virtual void Leave() = 0;
    // For the log when the director turns to it.
    virtual std::string Describe() const = 0;
};

} // namespace lurch::app::autoplay
