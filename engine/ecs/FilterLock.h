#pragma once
// Holds a filter's membership frozen for its lifetime; nests freely.
namespace lurch::engine::ecs {

class FilterBase;

class FilterLock {
public:
    explicit FilterLock(FilterBase& filter);
    ~FilterLock();
    FilterLock(const FilterLock&) = delete;
    FilterLock& operator=(const FilterLock&) = delete;

private:
    FilterBase& filter;
};

} // namespace lurch::engine::ecs
