/*
 * Hands out increasing ids from an atomic counter that starts at 1.
 */
#include "engine/render/detail/AssetId.h"

#include <atomic>

namespace lurch::engine::render::detail {

uint64_t NextAssetId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace lurch::engine::render::detail
