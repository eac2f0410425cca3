#pragma once
// One entry of the level list: the id, the bottles that open it (and the group it is shown in),
// the location it plays in and the number of its panel picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Reflect.h"

namespace lurch::game::tuning {

struct Level {
    std::int32_t Id = 0; // 0: no level
    std::int32_t Bottle = 0;
    std::int32_t Location = 0;
    std::int32_t Sprite = 0;

    bool operator==(const Level&) const = default;

    // The first level with this id, in list order; a Level with every field 0 when none has it
    // (or the list is absent).
    static Level FindLevelById(std::int32_t levelId, const std::vector<Level>& levels);
    static Level FindLevelById(std::int32_t levelId, const std::shared_ptr<std::vector<Level>>& levels);
    // 0-based position of the first level with this id; -1 when none has it or the list is absent.
    static int FindLevelIdx(std::int32_t levelId, const std::vector<Level>& levels);
    static int FindLevelIdx(std::int32_t levelId, const std::shared_ptr<std::vector<Level>>& levels);
};

void Describe(engine::core::TypeBuilder<Level>& type);

} // namespace lurch::game::tuning
