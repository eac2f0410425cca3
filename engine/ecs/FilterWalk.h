#pragma once
// The indices 0..Count()-1 of a filter as a range, with the filter locked while it lives.
#include "engine/ecs/FilterLock.h"

#include <cstddef>

namespace lurch::engine::ecs {

class FilterWalk {
public:
    class Iterator {
    public:
        explicit Iterator(std::size_t i_) : i(i_) {}
        std::size_t operator*() const { return i; }
        Iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        std::size_t i;
    };

    FilterWalk(FilterBase& filter, std::size_t count_) : lock(filter), count(count_) {}

    Iterator begin() const { return Iterator(0); }
    Iterator end() const { return Iterator(count); }
    std::size_t Count() const { return count; }

private:
    FilterLock lock;
    std::size_t count;
};

} // namespace lurch::engine::ecs
