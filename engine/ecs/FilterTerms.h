#pragma once
// The terms of a filter: Filter<Inc<A, B>, Exc<C>> holds the entities that carry an A and a B
// and no C.
namespace lurch::engine::ecs {

template <class... T> struct Inc {};
template <class... T> struct Exc {};

} // namespace lurch::engine::ecs
