#pragma once
// Runs the timed sequences of one runtime: starts them, resumes them once per frame when
// their wait has ended, and stops them with their owners.
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace lurch::engine::core {

class Component;

namespace detail {
struct CoroutineTask {
    CoroutineId id = 0;
    const Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::NextFrame;
    double target = 0;
    double elapsed = 0;
    std::function<bool()> condition;
    uint64_t beganFrame = 0;
    bool running = false;
    bool stopped = false;
    bool failed = false;
};
} // namespace detail

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs the routine up to its first wait; 0 when it finished at once.
    CoroutineId Start(const Component& owner, Coroutine routine, uint64_t frame);
    void Stop(CoroutineId id);
    void StopAllOf(const Component& owner);
    void StopAll();
    bool IsRunning(CoroutineId id) const;
    // Resumes every routine whose wait ended on this frame.
    void ResumeDue(double deltaTime, double unscaledDeltaTime, uint64_t frame);
    size_t Count() const;

private:
    void Resume(detail::CoroutineTask& task, std::coroutine_handle<> handle, uint64_t frame);
    void Collect();

    std::vector<std::unique_ptr<detail::CoroutineTask>> tasks;
    CoroutineId nextId = 1;
    int walking = 0;
};

} // namespace lurch::engine::core
