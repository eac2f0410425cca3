#pragma once
// Whether a set of remote values is one the tuning pass can take: every key that names a
// tuning value holds the kind of that value as the binder reads it, and every text table
// parses. Keys the game does not know are left alone. An answer that fails is never used or
// cached (the fetcher's check), so a bad answer cannot stop every later start's pass.
#include <optional>

#include "engine/services/RemoteSettings.h"
#include "engine/services/RemoteSettingsFetcher.h"

namespace lurch::game::tuning {

class RemoteAnswerCheck {
public:
    // Safe on any thread: it reads only its argument.
    static std::optional<engine::services::RemoteValuesProblem> Check(const engine::services::RemoteValues& values);
};

} // namespace lurch::game::tuning
