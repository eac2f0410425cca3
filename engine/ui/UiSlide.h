#pragma once
// Moves its RectTransform between a hidden and a shown anchored position: panels that slide in
// and settle with a slight overshoot (ease-out-back; `overshoot` 0 is a plain ease-out). Going
// back runs the same curve in reverse, so the panel gathers itself before it leaves. A call
// mid-way turns the panel round from where it is. Counts real time, so menus move in a paused
// game.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class UiSlide final : public UiComponent {
    LURCH_TYPE(UiSlide)
public:
    UiRole Role() const override { return UiRole::Other; }
    bool IsBehaviour() const override { return true; }

    core::Vec2 hiddenPosition{0.0f};
    core::Vec2 shownPosition{0.0f};
    float duration = 0.45f;      // seconds for the whole way
    float overshoot = 1.70158f;  // how far past the mark it swings
    bool showOnStart = false;    // starts hidden and slides in after `startDelay`
    float startDelay = 0;
    core::Event<> onShown;       // arrived at the shown position
    core::Event<> onHidden;      // arrived at the hidden position

    void Show();
    void Hide();
    void Toggle();
    // Jumps to the end without moving, and without raising the events.
    void Snap(bool shown);
    bool IsShown() const { return target > 0.5f; }
    bool IsMoving() const { return progress != target || waiting > 0; }
    // 0 hidden .. 1 shown, along the time axis (not the eased position).
    float Progress() const { return progress; }

    // The eased fraction of the way from hidden to shown at time fraction t in [0, 1].
    static float Ease(float t, float overshoot);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    float progress = 0;
    float target = 0;
    float waiting = 0;
};

} // namespace lurch::engine::ui
