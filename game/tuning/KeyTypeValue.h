#pragma once
// One row of the offline table. Any of the three texts may be absent; the empty entry (all
// three absent) is what a lookup of an unknown key gives.
#include <cstdint>

#include "engine/core/Reflect.h"
#include "game/tuning/TuningText.h"

namespace lurch::game::tuning {

struct KeyTypeValue {
    Text key;
    Text type;
    Text value;

    bool operator==(const KeyTypeValue&) const = default;

    // True only for the exact text "true" (rows are lower-cased when read, so TRUE counts).
    bool GetBool() const;
    std::int32_t GetInt() const;
    float GetFloat() const;
};

void Describe(engine::core::TypeBuilder<KeyTypeValue>& type);

} // namespace lurch::game::tuning
