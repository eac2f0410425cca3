/*
 * Turns a target and its current screen area into a single tap, one frame at a time: wait for the
 * area to rest, press, hold, release.
 */
#include "app/autoplay/Tapper.h"

#include "app/autoplay/Thumb.h"
#include "engine/core/Log.h"

namespace lurch::app::autoplay {

bool Tapper::Play(Thumb& thumb, const engine::core::Object* target, const std::optional<engine::ui::Rect>& area,
                  double seconds) {
    sinceTap += seconds;
    if (pressing) {
        held += seconds;
        if (held < HOLD_SECONDS && thumb.IsDown()) return false;
        thumb.Release();
        // A press under way ignores the target passed in, so the tap is credited to aim, the thing
        // pressed, even if the caller has since changed its mind.
        pressing = false;
        lastTapped = aim;
        sinceTap = 0;
        rest.Reset();
        if (const engine::core::Object* tapped = aim.Get())
            engine::core::Log::Debug("Autoplay: tapped " + tapped->ToString());
        return true;
    }
    if (aim.Get() != target) {
        aim.Reset(target);
        rest.Reset();
    }
    if (!target) return false;
    const double stood = rest.Step(area, seconds);
    if (!area || stood < LOOK_SECONDS) return false;
    if (lastTapped.Get() == target && sinceTap < AGAIN_SECONDS) return false;
    thumb.Press(area->Center());
    pressing = true;
    held = 0;
    return false;
}

void Tapper::Leave() {
    pressing = false;
    held = 0;
    rest.Reset();
}

} // namespace lurch::app::autoplay
