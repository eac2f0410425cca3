/*
 * Exposes the name list to reflection; Bot::Start draws from it.
 */
#include "game/rivals/BotNicknames.h"

namespace lurch::game::rivals {

void BotNicknames::Describe(engine::core::TypeBuilder<BotNicknames>& type) {
    type.Field("local_nicknames", &BotNicknames::local_nicknames);
}

} // namespace lurch::game::rivals
