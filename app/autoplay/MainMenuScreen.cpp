/*
 * Recognise settles what may be tapped this frame; Play then carries on a drag, works the level
 * list or taps PLAY. A drag spans several frames: BeginDrag presses and aims, StepDrag waits for
 * the thumb to arrive, holds it and lifts it. The list is measured again afterwards, so a distant
 * level can take several drags.
 */
#include "app/autoplay/MainMenuScreen.h"

#include <algorithm>

#include "app/autoplay/Thumb.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/MainMenuSelectLevelItem.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::app::autoplay {

using engine::core::Vec2;
using engine::ui::Rect;

namespace {

// Without a viewport the scroll rect's own rectangle stands in; null if that is missing too.
const engine::ui::RectTransform* ListView(const engine::ui::ScrollRect& list) {
    if (const engine::ui::RectTransform* view = list.viewport.Get()) return view;
    return list.GetComponent<engine::ui::RectTransform>();
}

} // namespace

engine::ui::Button* MainMenuScreen::FirstOpenLevel(const game::ui::MainMenuView& menu) {
    const engine::ui::RectTransform* container = menu.levelItemsContainer.Get();
    if (!container) return nullptr;
    // Groups in the list's order, levels in each group's order.
    for (const engine::core::Transform* group : container->GetTransform().Children()) {
        // An inactive group hides its levels, whatever their own state.
        if (!group->GetSceneObject().ActiveInHierarchy()) continue;
        for (const engine::core::Transform* child : group->Children()) {
            const auto* item = child->GetSceneObject().GetComponent<game::ui::MainMenuSelectLevelItem>();
            if (item && !item->isLocked && item->button && child->GetSceneObject().ActiveInHierarchy())
                return item->button.Get();
        }
    }
    return nullptr;
}

bool MainMenuScreen::Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem&) {
    target.Reset();
    menu.Reset();
    game::ui::MainMenuView* view = runtime.FindObjectOfType<game::ui::MainMenuView>();
    if (!view) return false;
    const game::ui::RectTransformLerp* list = view->selectLevelPanel.Get();
    listShown = list && ScreenLook::Up(*list);
    // One panel up is enough to claim the frame; tapping needs the stricter tests below, and until
    // they pass the target stays null.
    if (!listShown && !ScreenLook::AnyUp(view->rects)) return false;
    menu = view;
    if (listShown) {
        if (ScreenLook::AtRest(*list)) target = FirstOpenLevel(*view);
    } else if (ScreenLook::AllAtRest(view->rects) && (!list || ScreenLook::Gone(*list))) {
        // PLAY waits for the list's hide motion to end as well, not just for the list to be marked
        // hidden.
        target = ScreenLook::WiredButton(runtime, *view, "TapToPlay");
    }
    return true;
}

void MainMenuScreen::Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) {
    // A drag comes first even when this frame has no target, because the finger is down and
    // StepDrag is what lifts it.
    if (drag != Drag::None) return StepDrag(thumb, seconds);
    // A tap already pressed is finished by the tapper below, so it cannot turn into a drag
    // halfway.
    if (listShown && !tapper.Pressing()) return PlayList(thumb, ui, seconds);
    const engine::ui::Button* button = target.Get();
    tapper.Play(thumb, button, button ? ScreenLook::TapArea(*button, ui) : std::nullopt, seconds);
}

void MainMenuScreen::PlayList(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) {
    const engine::ui::Button* button = target.Get();
    const engine::ui::ScrollRect* scroll = menu ? menu->scrollRect.Get() : nullptr;
    const engine::ui::RectTransform* viewRect = scroll ? ListView(*scroll) : nullptr;
    const auto* levelRect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr;
    std::optional<Rect> level, list;
    if (levelRect && viewRect) {
        ui.UpdateLayout();
        level = ScreenLook::WindowRect(*levelRect, ui);
        list = ScreenLook::WindowRect(*viewRect, ui);
    }
    // An unknown rectangle counts as in view, which leaves the decision to TapArea. Past the
    // return below, level, list and scroll are therefore all set, and the code there dereferences
    // them without further checks.
    const bool inView = !level || !list || (level->y >= list->y && level->YMax() <= list->YMax());
    if (inView) {
        listRest.Reset();
        tapper.Play(thumb, button, button ? ScreenLook::TapArea(*button, ui) : std::nullopt, seconds);
        return;
    }
    // Look at the list first, as for a tap; then drag it while it lies still.
    tapper.Play(thumb, nullptr, std::nullopt, seconds);
    // A list that is held or gliding feeds the clock an empty area, which puts its count back to
    // 0.
    const bool still = !scroll->IsDragging() && scroll->velocity == Vec2(0);
    if (listRest.Step(still ? level : std::nullopt, seconds) >= Tapper::LOOK_SECONDS) BeginDrag(thumb, *level, *list);
}

void MainMenuScreen::BeginDrag(Thumb& thumb, const Rect& level, const Rect& list) {
    const float margin = SCROLL_MARGIN * list.height;
    // Cut off at the top: pull the list down; at the bottom: push it up.
    float shift = level.y < list.y ? list.y + margin - level.y : list.YMax() - margin - level.YMax();
    // For a list from y 100 to 1100 and a level ending at 1500, the margin is 100 and the shift
    // 1100 - 100 - 1500 = -500, within the limit of 600. A level ending at 1900 would need -900,
    // so this drag covers 600 and a later one the rest.
    shift = std::clamp(shift, -SCROLL_MOST * list.height, SCROLL_MOST * list.height);
    const float in = SCROLL_FROM * list.height;
    // The press lies near the edge the drag moves away from. Starting 0.2 of the height in and
    // travelling at most 0.6, the finger stays at least 0.2 short of the far edge.
    const Vec2 from{list.Center().x, shift > 0 ? list.y + in : list.YMax() - in};
    thumb.Press(from);
    thumb.AimAt(from + Vec2(0, shift));
    drag = Drag::Sliding;
    held = 0;
    listRest.Reset();
}

void MainMenuScreen::StepDrag(Thumb& thumb, double seconds) {
    // With the thumb already up there is no stroke left to finish.
    if (!thumb.IsDown()) {
        drag = Drag::None;
        return;
    }
    if (drag == Drag::Sliding) {
        if (!thumb.Arrived()) return;
        drag = Drag::Holding;
    }
    // The frame of arrival falls through to here, so its time counts towards the hold.
    held += seconds;
    if (held < SCROLL_HOLD) return;
    thumb.Release();
    drag = Drag::None;
}

// The thumb is not lifted here, as the director has done so before calling. The held time can
// stay, since BeginDrag zeroes it.
void MainMenuScreen::Leave() {
    tapper.Leave();
    listRest.Reset();
    drag = Drag::None;
}

} // namespace lurch::app::autoplay
