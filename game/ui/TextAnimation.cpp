/*
 * Turns game time into a phase, the phase into an index and the index into the shown text, once
 * per frame.
 */
#include "game/ui/TextAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace lurch::game::ui {

void TextAnimation::Update() {
    timer += engine::core::Time::DeltaTime() * speed;
    if (timer > 1) timer = 0;
    if (animatedText.empty()) return; // nothing to cycle through
    int count = int(animatedText.size());
    // With three endings a phase of 0.5 gives int(1.5) = 1; a phase of exactly 1 gives 3, which
    // the clamp brings back to 2.
    idx = std::clamp(int(timer * float(count)), 0, count - 1);
    if (textCom) textCom->text = minimalText + animatedText[size_t(idx)];
}

void TextAnimation::Describe(engine::core::TypeBuilder<TextAnimation>& t) {
    t.Field("minimalText", &TextAnimation::minimalText)
        .Field("ru_minimalText", &TextAnimation::ru_minimalText)
        .Field("animatedText", &TextAnimation::animatedText)
        .Field("timer", &TextAnimation::timer)
        .Field("speed", &TextAnimation::speed)
        .Field("textCom", &TextAnimation::textCom)
        .Field("idx", &TextAnimation::idx);
}

} // namespace lurch::game::ui
