/*
 * Holds the shared reference behind Instance(), taken on Awake and released on destruction.
 */
#include "game/character/RaceContext.h"

namespace lurch::game::character {

namespace {
engine::core::Ref<RaceContext>& Current() {
    static engine::core::Ref<RaceContext> current;
    return current;
}
} // namespace

RaceContext* RaceContext::Instance() { return Current().Get(); }

void RaceContext::Awake() { Current().Reset(this); }

void RaceContext::OnDestroy() {
    // A race that woke later may hold the reference by now and must keep it.
    if (Current().Get() == this) Current().Reset();
}

} // namespace lurch::game::character
