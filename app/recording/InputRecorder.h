#pragma once
// `--record FILE`: writes the run as it goes (docs/recording.md): the header before the first
// frame, every input event the runtime takes with its frame (the platform's and the
// autoplay's alike), each frame's time when the clock is the wall clock, a change of the
// screen size, and at the end the tuning values and the closing line. A run that never
// reaches Finish leaves a file without its end line, which a replay refuses.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/recording/Recording.h"

namespace lurch::engine::core {
class Runtime;
}
namespace lurch::engine::render {
class Renderer;
}

namespace lurch::app::recording {

class InputRecorder {
public:
    // Opens `file` and writes the header (the screen size is the renderer's now); null with
    // `error` naming the file when it cannot. Make it after the renderer and before the scene
    // loads, so the header has the screen the scene loads at.
    static std::unique_ptr<InputRecorder> Start(engine::core::Runtime& runtime, const engine::render::Renderer& renderer,
                                                const std::filesystem::path& file, Recording header,
                                                std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Call once the platform loop exists: the recorder's input-stage hook then runs right after
    // the platform's pump, which is where a window's new size shows.
    void WatchFrames();
    // FrameClock's clock: notes the frame's time unless the clock is fixed.
    double FrameTime(double measured);
    // Writes the tuning values and the end line and closes the file; false with `error` when
    // any of it could not be written.
    bool Finish(const ClosingLine& end, std::string& error);

private:
    InputRecorder(engine::core::Runtime& runtime, const engine::render::Renderer& renderer,
                  std::filesystem::path file, Recording header);
    void Write(const std::string& lines);
    void Detach();

    engine::core::Runtime& runtime;
    const engine::render::Renderer& renderer;
    std::filesystem::path file;
    std::ofstream out;
    Recording header;
    ScreenSize screen;
    std::optional<std::vector<TuningValue>> tuning;
    int observer = 0;
    int screenHook = 0;
    int tuningHook = 0;
};

} // namespace lurch::app::recording
