/*
 * Streams a run's input to a file while the run goes on. The constructor opens the file, writes
 * the header and registers an input observer and an end-of-frame hook; WatchFrames adds the hook
 * for screen changes, and FrameTime notes frame lengths. Finish unhooks everything before it
 * writes the trailer, so nothing can land after it. The hooks capture `this` and the runtime is
 * held by reference, so the runtime must outlive the recorder.
 */
#include "app/recording/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "app/recording/RecordingWriter.h"
#include "app/recording/TuningSnapshot.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"

namespace lurch::app::recording {

using engine::core::FrameStage;

std::unique_ptr<InputRecorder> InputRecorder::Start(engine::core::Runtime& runtime,
                                                    const engine::render::Renderer& renderer,
                                                    const std::filesystem::path& file, Recording header,
                                                    std::string& error) {
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(runtime, renderer, file, std::move(header)));
    if (!recorder->out) {
        error = "cannot write the recording " + file.string() + ": " + (errno ? std::strerror(errno) : "open failed");
        return nullptr;
    }
    return recorder;
}

InputRecorder::InputRecorder(engine::core::Runtime& r, const engine::render::Renderer& renderer_,
                             std::filesystem::path file_, Recording header_)
    : runtime(r), renderer(renderer_), file(std::move(file_)), header(std::move(header_)) {
    // Cleared so that an old error is not blamed for a failed open. On failure no hook has been
    // registered yet, and Start finds the stream bad.
    errno = 0;
    out.open(file, std::ios::binary | std::ios::trunc);
    if (!out) return;
    // The size has to be in the header before its text is made. `screen` then holds the last size
    // written, so the hook in WatchFrames notes changes only.
    renderer.ScreenSize(header.screen.width, header.screen.height);
    screen = header.screen;
    Write(HeaderText(header));
    observer = engine::input::InputState::For(runtime).AddObserver(
        [this](const engine::input::InputEvent& event, std::uint64_t frame) { Write(EntryLine({frame, event})); });
    // The values the first frame's tuning pass set are the ones the run plays with.
    tuningHook = runtime.AddStageHook(FrameStage::EndOfFrame, [this] {
        if (!tuning) tuning = TuningSnapshot::Take();
    });
}

InputRecorder::~InputRecorder() { Detach(); }

// Zero means not registered. Resetting the ids lets this run twice, from Finish and again from the
// destructor.
void InputRecorder::Detach() {
    if (observer) engine::input::InputState::For(runtime).RemoveObserver(observer);
    if (screenHook) runtime.RemoveStageHook(screenHook);
    if (tuningHook) runtime.RemoveStageHook(tuningHook);
    observer = screenHook = tuningHook = 0;
}

void InputRecorder::WatchFrames() {
    screenHook = runtime.AddStageHook(FrameStage::PumpEvents, [this] {
        ScreenSize now;
        renderer.ScreenSize(now.width, now.height);
        if (now == screen) return;
        screen = now;
        Write(EntryLine({runtime.GetTime().frameCount, now}));
    });
}

double InputRecorder::FrameTime(double measured) {
    // The time goes under the number after the present count: at frameCount 41 the line is for
    // frame 42.
    if (!header.fixedFrameSeconds) Write(FrameTimeLine(runtime.GetTime().frameCount + 1, measured));
    return measured;
}

void InputRecorder::Write(const std::string& lines) { out << lines; }

bool InputRecorder::Finish(const ClosingLine& end, std::string& error) {
    Detach();
    // A run that ends before its first end of frame has no values yet, so they are taken here.
    if (!tuning) tuning = TuningSnapshot::Take();
    errno = 0;
    Write(TrailerText(*tuning, end));
    // Closing flushes what is still buffered, so the stream is tested only afterwards. Its failure
    // state lasts, so an earlier write that failed is caught here too.
    out.close();
    if (out) return true;
    error = "cannot write the recording " + file.string() + ": " + (errno ? std::strerror(errno) : "write failed");
    return false;
}

} // namespace lurch::app::recording
