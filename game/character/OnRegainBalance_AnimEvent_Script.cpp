/*
 * Relays an animation event, reached through its registered name, to the body's OnRegainBalance.
 */
#include "game/character/OnRegainBalance_AnimEvent_Script.h"

#include "game/character/Player.h"

namespace lurch::game::character {

void OnRegainBalance_AnimEvent_Script::Describe(engine::core::TypeBuilder<OnRegainBalance_AnimEvent_Script>& type) {
    type.Field("player", &OnRegainBalance_AnimEvent_Script::player)
        .Method("OnRegainBalance_AnimEvent", &OnRegainBalance_AnimEvent_Script::OnRegainBalance_AnimEvent);
}

void OnRegainBalance_AnimEvent_Script::OnRegainBalance_AnimEvent() {
    // The reference is resolved at each event, not cached, so a reassigned body is picked up.
    if (Player* body = player.Get()) body->OnRegainBalance();
}

} // namespace lurch::game::character
