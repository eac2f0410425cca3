/*
 * Scales the sprite from a coroutine, while LateUpdate places and turns it independently. Show
 * starts ShowSequence, whose three phases share the time field and advance it once per frame.
 * ApplyCurve turns the phase's fraction into a scale, and showCo holds the id of the current run,
 * or 0 after a run has ended by itself.
 */
#include "game/ui/BeginGameCloudBeerSprite.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace lurch::game::ui {

using engine::core::Coroutine;

void BeginGameCloudBeerSprite::Show() {
    // An earlier run must stop first, or two sequences would both advance time and write the
    // scale.
    if (showCo) StopCoroutine(showCo);
    showCo = StartCoroutine(ShowSequence());
}

bool BeginGameCloudBeerSprite::IsShowing() const {
    return showCo != 0 && GetRuntime().Coroutines().IsRunning(showCo);
}

// Unclamped, so a curve that rises past 1 makes the picture overshoot its full size.
void BeginGameCloudBeerSprite::ApplyCurve(float fraction) {
    t = animationCurve.Evaluate(fraction);
    GetTransform().SetLocalScale(hideScale + (showScale - hideScale) * t);
}

Coroutine BeginGameCloudBeerSprite::ShowSequence() {
    time = 0;
    // With a showTime of 0 the loop is skipped, so the division inside it is never reached.
    while (time < showTime) {
        ApplyCurve(time / showTime);
        time += engine::core::Time::DeltaTime();
        co_await engine::core::NextFrame();
    }
    // The last frame's fraction is below 1, so the full size is set exactly here.
    GetTransform().SetLocalScale(showScale);
    time = 0;
    while (time < STAY_TIME) {
        time += engine::core::Time::DeltaTime();
        co_await engine::core::NextFrame();
    }
    // The shrink plays the grow curve backwards.
    time = hideTime;
    // Counting down gives the reversed fraction: with a hideTime of 0.5 it starts at 1 and is 0.5
    // after 0.25 seconds.
    while (time > 0) {
        ApplyCurve(time / hideTime);
        time -= engine::core::Time::DeltaTime();
        co_await engine::core::NextFrame();
    }
    GetTransform().SetLocalScale(hideScale);
    showCo = 0;
}

void BeginGameCloudBeerSprite::LateUpdate() {
    // The position is set before LookAt so that the sprite turns from where it now stands.
    if (follow) GetTransform().SetPosition(follow->Position());
    if (mainCamera) GetTransform().LookAt(mainCamera->Position());
}

void BeginGameCloudBeerSprite::Describe(engine::core::TypeBuilder<BeginGameCloudBeerSprite>& type) {
    using Self = BeginGameCloudBeerSprite;
    type.Field("mainCamera", &Self::mainCamera)
        .Field("follow", &Self::follow)
        .Field("showScale", &Self::showScale)
        .Field("hideScale", &Self::hideScale)
        .Field("animationCurve", &Self::animationCurve)
        .Field("t", &Self::t)
        .Field("time", &Self::time)
        .Field("show", &Self::show)
        .Field("showTime", &Self::showTime)
        .Field("hideTime", &Self::hideTime)
        .Method("Show", &Self::Show);
}

} // namespace lurch::game::ui
