/*
 * Plays the game with a simulated finger, deciding anew on each frame. A hook on the PumpEvents
 * stage calls Frame, which gives way to a real touch, then asks the situations in order and lets
 * the first that recognises the screen steer the shared thumb. TurnTo makes the change between
 * situations, lifting the thumb before the old one leaves.
 */
#include "app/autoplay/AutoplayDirector.h"

#include <algorithm>

#include "app/autoplay/BottlesScreen.h"
#include "app/autoplay/LoadingWait.h"
#include "app/autoplay/MainMenuScreen.h"
#include "app/autoplay/ResultTableScreen.h"
#include "app/autoplay/StreetPilot.h"
#include "app/autoplay/TutorialScreen.h"
#include "app/autoplay/WastedScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiSystem.h"

namespace lurch::app::autoplay {

using engine::core::Log;

AutoplayDirector::AutoplayDirector(engine::core::Runtime& r)
    : runtime(r), input(engine::input::InputState::For(r)), thumb(input) {
    // In the order they are tried: a screen drawn over the street comes before it, and the
    // loading picture over everything.
    situations.push_back(std::make_unique<LoadingWait>());
    situations.push_back(std::make_unique<TutorialScreen>());
    situations.push_back(std::make_unique<WastedScreen>());
    situations.push_back(std::make_unique<BottlesScreen>());
    situations.push_back(std::make_unique<ResultTableScreen>());
    situations.push_back(std::make_unique<MainMenuScreen>());
    situations.push_back(std::make_unique<StreetPilot>());
    hook = runtime.AddStageHook(engine::core::FrameStage::PumpEvents, [this] { Frame(); });
    Log::Info("Autoplay: a scripted thumb plays through the on-screen controls");
}

// The hook captures `this`, so it must go before the director does; the runtime therefore has to
// outlive the director.
AutoplayDirector::~AutoplayDirector() { runtime.RemoveStageHook(hook); }

// The thumb's own touch is told apart by its finger id; a mouse contact counts as real.
bool AutoplayDirector::RealTouchOnGlass() const {
    if (input.MouseContact()) return true;
    const std::vector<engine::input::Touch> touches = input.Touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const engine::input::Touch& t) { return t.fingerId != Thumb::FINGER_ID; });
}

// Staying with the same situation does nothing, so a held thumb is not lifted every frame. Null
// means nobody plays.
void AutoplayDirector::TurnTo(Situation* next) {
    if (next == current) return;
    if (current) {
        thumb.Release();
        current->Leave();
    }
    current = next;
    if (current) Log::Info("Autoplay: " + current->Describe());
}

void AutoplayDirector::Frame() {
    // Unscaled time keeps the thumb moving when the game slows or stops its own clock.
    const double seconds = runtime.GetTime().unscaledDeltaTime;
    if (RealTouchOnGlass()) {
        if (!yielding) Log::Info("Autoplay: a real touch; the thumb lifts and waits");
        yielding = true;
        // Reset on every touched frame, so the wait counts from the last one.
        glassFreeFor = 0;
        TurnTo(nullptr);
        return;
    }
    // The frame that completes the wait still returns; play resumes on the next.
    if (glassFreeFor < YIELD_SECONDS) {
        glassFreeFor += seconds;
        return;
    }
    if (yielding) Log::Info("Autoplay: the glass is free again; the thumb plays on");
    yielding = false;

    engine::ui::UiSystem* ui = engine::ui::UiSystem::Find(runtime);
    if (!ui) return TurnTo(nullptr); // nothing on the screen to play
    const engine::core::Vec2 screen = ui->ScreenSize();
    // Measured by the shorter side, so 1080x1920 and 1920x1080 give the same pace; recomputed each
    // frame to follow a resize.
    thumb.pace = PACE_SCREENS_PER_SECOND * std::min(screen.x, screen.y);
    Situation* next = nullptr;
    for (const auto& s : situations)
        if (s->Recognise(runtime, *ui)) {
            next = s.get();
            break;
        }
    TurnTo(next);
    if (current) current->Play(thumb, *ui, seconds);
    // Stepped after Play, so the thumb acts on this frame's orders.
    thumb.Step(seconds);
}

} // namespace lurch::app::autoplay
