/*
 * Show stops the game clock and starts the panels, OnShow then arms the wait, and from there
 * either a touch or the time counted in Update leads to Hide. Hide disarms the wait at once, but
 * the game stays frozen until OnHide sets the clock going again.
 */
#include "game/ui/TapToRunTutorialView.h"

#include "engine/core/Time.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/UIPulsation.h"

namespace lurch::game::ui {

void TapToRunTutorialView::Show() {
    engine::core::Time::SetTimeScale(0);
    if (tapToRunLabelPulsation) tapToRunLabelPulsation->SetEnabled(true);
    for (auto& rect : rects)
        if (rect) rect->Show();
}

void TapToRunTutorialView::OnShow() { show = true; }

// A touch during the show motion is ignored: the player must first see what to do.
void TapToRunTutorialView::OnJoystickPointerDown() {
    if (show) Hide();
}

void TapToRunTutorialView::Hide() {
    if (tapToRunLabelPulsation) tapToRunLabelPulsation->SetEnabled(false);
    timer = 0;
    // From here on a further touch does nothing and Update stops counting, although the panels are
    // still moving out.
    show = false;
    for (auto& rect : rects)
        if (rect) rect->Hide();
}

void TapToRunTutorialView::OnHide() { engine::core::Time::SetTimeScale(1); }

void TapToRunTutorialView::Update() {
    if (!show) return;
    // Show set the time scale to 0, so scaled time would stand still and the limit would not be
    // reached.
    timer += engine::core::Time::UnscaledDeltaTime();
    if (timer > SHOW_LIMIT) {
        timer = 0;
        Hide();
    }
}

void TapToRunTutorialView::Describe(engine::core::TypeBuilder<TapToRunTutorialView>& t) {
    using Self = TapToRunTutorialView;
    t.Field("rects", &Self::rects)
        .Field("tapToRunLabelPulsation", &Self::tapToRunLabelPulsation)
        .Field("show", &Self::show)
        .Field("timer", &Self::timer)
        .Method("Show", &Self::Show)
        .Method("OnShow", &Self::OnShow)
        .Method("OnJoystickPointerDown", &Self::OnJoystickPointerDown)
        .Method("Hide", &Self::Hide)
        .Method("OnHide", &Self::OnHide);
}

} // namespace lurch::game::ui
