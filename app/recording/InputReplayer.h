#pragma once
// `--replay FILE`: plays a recording back in place of the real input. The live feeds are
// blocked (the window's events and any script), each frame gets the recorded frame time, its
// recorded events in their order and the recorded screen size, all in the input stage where
// the platform's events would have landed. At the end the run's closing line is compared with
// the recorded one; the tuning values are compared after the first frame.
//
// A window lays its screens out for drawing every frame, which moves their elements; a
// headless run does not. So a headless replay of a window's recording (its clock is variable)
// lays them out in the render stage as the window did, and a window replay of a headless
// recording cannot end as it did and is not compared.
#include <cstdint>
#include <string>

#include "app/recording/Recording.h"
#include "engine/ui/DrawList.h"

namespace lurch::engine::core {
class Runtime;
}
namespace lurch::engine::render {
class Renderer;
}

namespace lurch::app::recording {

class InputReplayer {
public:
    // Make it after the renderer and before the scene loads: headless, the screen gets the
    // recorded size the scene loaded at. `name` names the recording in messages.
    InputReplayer(engine::core::Runtime& runtime, engine::render::Renderer& renderer, const Recording& recording,
                  std::string name);
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    // Call once the platform loop exists, where the autoplay would be made: from then on each
    // frame's recorded entries are fed right after the platform's pump.
    void WatchFrames();
    // FrameClock's clock: the recorded time of the coming frame, whatever was measured.
    double FrameTime(double measured);
    // Says how the run compares with the recording; false when it ran every recorded frame
    // and ended elsewhere.
    bool Check(const ClosingLine& end);

private:
    void FeedFrame();
    void ApplyScreen(ScreenSize size);
    void CompareTuning();
    void LayOutScreens();

    engine::core::Runtime& runtime;
    engine::render::Renderer& renderer;
    const Recording& recording;
    std::string name;
    const bool headless;
    engine::ui::DrawList drawList; // what a window would have drawn of the screens
    size_t next = 0;               // first entry not fed yet
    bool screenWarned = false;
    bool tuningCompared = false;
    bool tuningDiffers = false;
    int feedHook = 0;
    int tuningHook = 0;
    int layoutHook = 0;
};

} // namespace lurch::app::recording
