#pragma once
// The names the bots race under, drawn by each bot as it wakes and shown in the result table.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::rivals {

class BotNicknames final : public engine::core::Component {
    LURCH_TYPE(BotNicknames)
public:
    std::vector<std::string> local_nicknames;
};

} // namespace lurch::game::rivals
