/*
 * Drives a run from a Recording by hanging callbacks on the runtime's frame stages. Construction
 * blocks the live feeds, applies the recorded screen and hooks the tuning comparison; WatchFrames
 * later adds the feed, which walks the entries with one cursor as the frame count rises. FrameTime
 * answers from that same count, so events and times stay matched. Check comes last and judges the
 * closing line, using what CompareTuning found to explain a mismatch.
 */
#include "app/recording/InputReplayer.h"

#include "app/recording/TuningSnapshot.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/UiSystem.h"

namespace lurch::app::recording {

using engine::core::Format;
using engine::core::FrameStage;
using engine::core::Log;

// The recording is kept by reference, so it has to outlive the replayer.
InputReplayer::InputReplayer(engine::core::Runtime& r, engine::render::Renderer& renderer_, const Recording& rec,
                             std::string name_)
    : runtime(r), renderer(renderer_), recording(rec), name(std::move(name_)),
      headless(dynamic_cast<engine::render::NullRenderer*>(&renderer) != nullptr) {
    engine::input::InputState::For(runtime).SetLiveFeedsBlocked(true);
    ApplyScreen(recording.screen);
    tuningHook = runtime.AddStageHook(FrameStage::EndOfFrame, [this] { CompareTuning(); });
    if (headless && !recording.fixedFrameSeconds)
        layoutHook = runtime.AddStageHook(FrameStage::Render, [this] { LayOutScreens(); });
}

InputReplayer::~InputReplayer() {
    // The hooks capture this, so they are removed before the object goes; an id of 0 means the
    // hook was not added.
    if (feedHook) runtime.RemoveStageHook(feedHook);
    if (tuningHook) runtime.RemoveStageHook(tuningHook);
    if (layoutHook) runtime.RemoveStageHook(layoutHook);
    engine::input::InputState::For(runtime).SetLiveFeedsBlocked(false);
}

void InputReplayer::WatchFrames() {
    feedHook = runtime.AddStageHook(FrameStage::PumpEvents, [this] { FeedFrame(); });
}

// One is added because the time is for the coming frame, while FeedFrame reads the count inside
// its frame: at a count of 4 this returns frame 5's time.
double InputReplayer::FrameTime(double) { return recording.FrameSeconds(runtime.GetTime().frameCount + 1); }

void InputReplayer::FeedFrame() {
    const std::uint64_t frame = runtime.GetTime().frameCount;
    engine::input::InputState& input = engine::input::InputState::For(runtime);
    // The cursor only moves forward, and the test is <= so that an entry whose frame has already
    // passed is still fed, not left blocking those behind it.
    for (; next < recording.entries.size() && recording.entries[next].frame <= frame; ++next) {
        const FrameEntry& entry = recording.entries[next];
        if (const auto* size = std::get_if<ScreenSize>(&entry.what))
            ApplyScreen(*size);
        else
            input.FeedRecorded(std::get<engine::input::InputEvent>(entry.what));
    }
}

void InputReplayer::ApplyScreen(ScreenSize size) {
    if (headless) {
        static_cast<engine::render::NullRenderer&>(renderer).SetScreenSize(size.width, size.height);
        // A window's renderer hands the UI its size each frame it draws; this one draws nothing.
        if (engine::ui::UiSystem* ui = engine::ui::UiSystem::Find(runtime)) ui->SetScreenSize(size.width, size.height);
        return;
    }
    int w = 0, h = 0;
    renderer.ScreenSize(w, h);
    // A window keeps its own size; a mismatch is only reported, and once, since a recording may
    // hold many screen entries.
    if ((w == size.width && h == size.height) || screenWarned) return;
    screenWarned = true;
    Log::Warning(Format("Replay of {0}: the window is {1}x{2} where the recording's was {3}x{4}; what the "
                        "recorded touches hit may differ",
                        name, w, h, size.width, size.height));
}

void InputReplayer::CompareTuning() {
    // Check calls this too, for a run that closes before the end-of-frame hook got here; the flag
    // keeps the comparison to one. Before frame 1 nothing is compared and the flag stays clear.
    if (tuningCompared || runtime.GetTime().frameCount < 1) return;
    tuningCompared = true;
    const std::vector<std::string> differences = TuningSnapshot::Differences(recording.tuning, TuningSnapshot::Take());
    if (differences.empty()) return;
    tuningDiffers = true;
    std::string list;
    for (const std::string& d : differences) list += (list.empty() ? "" : "; ") + d;
    Log::Warning(Format("Replay of {0}: the tuning values differ from the recording's, so the run may not repeat: {1}",
                        name, list));
}

void InputReplayer::LayOutScreens() {
    int w = 0, h = 0;
    renderer.ScreenSize(w, h);
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::Find(runtime)) {
        ui->SetScreenSize(w, h);
        ui->BuildDrawList(drawList);
    }
}

bool InputReplayer::Check(const ClosingLine& end) {
    CompareTuning();
    const ClosingLine& recorded = recording.end;
    // A run cut off early, say at frame 90 of 120, has no end to compare, so it does not count as
    // a failure. A longer run goes on to the comparison.
    if (end.frames < recorded.frames) {
        Log::Warning(Format("Replay of {0} stopped at frame {1} of {2}; its end was not compared", name, end.frames,
                            recorded.frames));
        return true;
    }
    if (!headless && recording.fixedFrameSeconds) {
        Log::Info(Format("Replay of {0} ran in a window, which lays out its screens each frame as the headless "
                         "recorded run did not; its end was not compared ({1} now, {2} in the recording)",
                         name, end.Text(), recorded.Text()));
        return true;
    }
    // Only the hash decides; frames and seconds appear in the messages but are not compared here.
    if (end.hash == recorded.hash) {
        Log::Info(Format("Replay of {0} ended as recorded: {1}", name, end.Text()));
        return true;
    }
    Log::Error(Format("Replay of {0} did not end as recorded: {1} now, {2} in the recording{3}", name, end.Text(),
                      recorded.Text(), tuningDiffers ? " (the tuning values differed, see above)" : ""));
    return false;
}

} // namespace lurch::app::recording
