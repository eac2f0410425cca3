/*
 * Ties a filter's BeginWalk and EndWalk to the lifetime of one object.
 */
#include "engine/ecs/FilterLock.h"

#include "engine/ecs/FilterBase.h"

namespace lurch::engine::ecs {

FilterLock::FilterLock(FilterBase& filter_) : filter(filter_) { filter.BeginWalk(); }

FilterLock::~FilterLock() { filter.EndWalk(); }

} // namespace lurch::engine::ecs
