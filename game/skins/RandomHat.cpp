/*
 * Draws one entry of the hat list at the start, copies it and gives the copy to the head's prop
 * holder, leaving the listed object itself unused.
 */
#include "game/skins/RandomHat.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"

namespace lurch::game::skins {

void RandomHat::Describe(engine::core::TypeBuilder<RandomHat>& t) {
    t.Field("hats", &RandomHat::hats).Field("headPropMuscle", &RandomHat::headPropMuscle);
}

void RandomHat::Start() {
    engine::puppet::PropHolder* holder = headPropMuscle.Get();
    if (hats.empty() || !holder) return;
    const engine::core::SceneObject* hat = hats[size_t(engine::core::Random::Global().Range(0, int(hats.size())))].Get();
    // An entry may be an empty reference; the head then keeps what it has, with no second draw.
    if (!hat) return;
    if (engine::core::SceneObject* copy = engine::core::Instantiate(*hat)) holder->SetCurrentProp(copy);
}

} // namespace lurch::game::skins
