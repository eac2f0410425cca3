/*
 * Reads the runner's two swerve clocks in each Update and turns them into ratios of their limits.
 * The run ratio drives the bar, and the run clock passing its limit drives the pulse of the face
 * icon. Show and Hide only move the panel; Update does not depend on them.
 */
#include "game/ui/DrunkStrengthPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/UIPulsation.h"

namespace lurch::game::ui {

namespace {
// A clock without a limit (not tuned yet) shows an empty bar rather than a division by zero.
float Ratio(float timer, float limit) { return limit > 0 ? timer / limit : 0.0f; }
} // namespace

void DrunkStrengthPanel::Describe(engine::core::TypeBuilder<DrunkStrengthPanel>& type) {
    using P = DrunkStrengthPanel;
    type.Field("player", &P::player)
        .Field("rect", &P::rect)
        .Field("fill", &P::fill)
        .Field("greenFacePulsation", &P::greenFacePulsation)
        .Field("fillValue", &P::fillValue)
        .Field("fillValueLerped", &P::fillValueLerped)
        .Field("lerpSpeed", &P::lerpSpeed)
        .Field("doPulsation", &P::doPulsation)
        .Field("pulsationAmplitude", &P::pulsationAmplitude)
        .Field("walkSwerve", &P::walkSwerve)
        .Field("runSwerve", &P::runSwerve)
        .Method("Show", &P::Show)
        .Method("Hide", &P::Hide);
}

void DrunkStrengthPanel::Show() {
    if (RectTransformLerp* panel = rect.Get()) panel->Show();
}

void DrunkStrengthPanel::Hide() {
    if (RectTransformLerp* panel = rect.Get()) panel->Hide();
}

void DrunkStrengthPanel::Update() {
    const character::Player* runner = player.Get();
    // Without a runner the ratios, the pulse and the bar keep their last values.
    if (!runner) return;
    walkSwerve = Ratio(runner->swerveWalkTimer, runner->swerveWalkTime);
    runSwerve = Ratio(runner->swerveRunTimer, runner->swerveRunTime);
    fillValue = runSwerve;

    // Strictly past the limit: at 4 of 4 seconds the bar is full but the face is still; at 5 of 4
    // the ratio is 1.25 and it pulses.
    doPulsation = runner->swerveRunTimer > runner->swerveRunTime;
    // Written in every update, so the amplitude returns to 0 once the clock is back within its
    // limit.
    if (UIPulsation* face = greenFacePulsation.Get()) face->amplitudeScale = doPulsation ? pulsationAmplitude : 0.0f;

    // The clamp keeps a long frame from overshooting the target. At a lerpSpeed of 1, a frame of
    // 0.02 seconds covers 2% of the remaining distance.
    const float step = std::clamp(engine::core::Time::DeltaTime() * lerpSpeed, 0.0f, 1.0f);
    fillValueLerped = std::clamp(fillValueLerped + (fillValue - fillValueLerped) * step, 0.0f, 1.0f);

    // The bar gets the plain ratio; the image draws anything past 1 as full.
    if (engine::ui::Image* bar = fill.Get()) bar->SetFillAmount(fillValue);
}

} // namespace lurch::game::ui
