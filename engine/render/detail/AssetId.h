#pragma once
// Ids for GPU caches: unique per asset for the whole run, so a freed asset's address being
// reused never picks up a stale upload.
#include <cstdint>

namespace lurch::engine::render::detail {

uint64_t NextAssetId();

} // namespace lurch::engine::render::detail
