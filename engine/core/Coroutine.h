#pragma once
// Timed sequences as C++20 coroutines. A sequence is started by a component, runs at once up
// to its first co_await, and is resumed once per frame after Update while its wait holds.
//
//   Coroutine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
//
// A wait of d seconds adds the frame time once per frame, starting with the frame after the
// one it began in, and ends on the first frame on which the sum has reached d.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace lurch::engine::core {

using CoroutineId = uint64_t;

namespace detail {
struct CoroutineTask;
}

class Coroutine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        detail::CoroutineTask* task = nullptr;
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle(h) {}
    Coroutine(Coroutine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool Done() const { return !handle || handle.done(); }
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

    // Awaiting a sequence inside another runs it as a step of the outer one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle;
};

enum class WaitKind { NextFrame, GameTime, RealTime, Until };

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Counts scaled frame time: stands still under time scale 0.
inline WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::GameTime, seconds, {}}; }
// Counts real frame time, whatever the time scale.
inline WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
// Checked once per frame; resumes on the first frame it holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

} // namespace lurch::engine::core
