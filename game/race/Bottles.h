#pragma once
// The player's bottle total: the sum of the stored per-level records (0 to 3 each).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tuning/Level.h"

namespace lurch::game::race {

class Bottles {
public:
    // The persistent key of a level's record: "level_record_" and the id in decimal.
    static std::string LevelRecordKey(std::int32_t levelId);
    // 0 for an absent or empty list; a level listed twice counts twice.
    static std::int32_t GetBottlesCount(const std::vector<tuning::Level>& levels);
    static std::int32_t GetBottlesCount(const std::shared_ptr<std::vector<tuning::Level>>& levels);
};

} // namespace lurch::game::race
