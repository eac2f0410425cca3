#pragma once
// A fixed-size, lock-free queue between exactly one producer thread and one consumer thread:
// how the game thread hands work to the audio callback and hears back, without a lock the
// callback could wait on. T must be trivially copyable; nothing allocates after construction.
#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace lurch::engine::audio {

template <class T, size_t CAPACITY> class SpscQueue {
    static_assert(std::is_trivially_copyable_v<T>);
    static_assert(CAPACITY > 0 && (CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

public:
    // Producer only. False when full.
    bool Push(const T& item) {
        const size_t tail = tailIndex.load(std::memory_order_relaxed);
        if (tail - headIndex.load(std::memory_order_acquire) == CAPACITY) return false;
        items[tail & (CAPACITY - 1)] = item;
        tailIndex.store(tail + 1, std::memory_order_release);
        return true;
    }
    // Consumer only. False when empty.
    bool Pop(T& out) {
        const size_t head = headIndex.load(std::memory_order_relaxed);
        if (head == tailIndex.load(std::memory_order_acquire)) return false;
        out = items[head & (CAPACITY - 1)];
        headIndex.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, CAPACITY> items{};
    alignas(64) std::atomic<size_t> headIndex{0};
    alignas(64) std::atomic<size_t> tailIndex{0};
};

} // namespace lurch::engine::audio
