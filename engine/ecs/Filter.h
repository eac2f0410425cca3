#pragma once
// A typed view of a filter: Filter<Inc<A, B>, Exc<C>>. Obtain it once from World::GetFilter
// (the same type always gives the same object) and walk it by index:
//
//     for (std::size_t i : filter.Walk()) filter.Get2(i).x += filter.Get1(i).x;
#include "engine/ecs/FilterBase.h"
#include "engine/ecs/FilterLock.h"
#include "engine/ecs/FilterTerms.h"
#include "engine/ecs/FilterWalk.h"

#include <cassert>
#include <cstddef>
#include <tuple>
#include <type_traits>

namespace lurch::engine::ecs {

namespace detail {
template <class T, class... List> constexpr std::size_t IndexOf() {
    constexpr bool matches[] = {std::is_same_v<T, List>...};
    for (std::size_t k = 0; k < sizeof...(List); ++k) {
        if (matches[k]) return k;
    }
    return sizeof...(List);
}

template <class... T> constexpr bool AllDistinct() {
    if constexpr (sizeof...(T) < 2) {
        return true;
    } else {
        constexpr std::size_t firsts[] = {IndexOf<T, T...>()...};
        for (std::size_t k = 0; k < sizeof...(T); ++k) {
            if (firsts[k] != k) return false;
        }
        return true;
    }
}
} // namespace detail

template <class IncTerm, class ExcTerm = Exc<>> class Filter;

template <class... I, class... X> class Filter<Inc<I...>, Exc<X...>> final : public FilterBase {
    static_assert(sizeof...(I) >= 1 && sizeof...(I) <= MAX_INCLUDES, "a filter includes one to three record types");
    static_assert(sizeof...(X) <= 1, "a filter excludes at most one record type");
    static_assert(detail::AllDistinct<I..., X...>(), "a record type appears once in a filter");

    // Index K of the included types; N (the include count) keeps Get2/Get3 declarable on
    // smaller filters, where their constraints take them out of the overload set.
    template <std::size_t K, std::size_t N = sizeof...(I)>
    using Included = std::tuple_element_t<(K < N ? K : 0), std::tuple<I...>>;

public:
    template <class T> T& Get(std::size_t i) const {
        constexpr std::size_t k = detail::IndexOf<T, I...>();
        static_assert(k < sizeof...(I), "Get<T>: T is not an included type of this filter");
        assert(i < Count());
        return *static_cast<T*>(RecordAt(k, i));
    }
    Included<0>& Get1(std::size_t i) const { return Get<Included<0>>(i); }
    template <std::size_t N = sizeof...(I)> requires(N >= 2) Included<1, N>& Get2(std::size_t i) const {
        return Get<Included<1>>(i);
    }
    template <std::size_t N = sizeof...(I)> requires(N >= 3) Included<2, N>& Get3(std::size_t i) const {
        return Get<Included<2>>(i);
    }

private:
    friend class World;
    Filter(World& world, PoolBase* const* includes, PoolBase* exclude)
        : FilterBase(world, includes, sizeof...(I), exclude) {}
};

} // namespace lurch::engine::ecs
