/*
 * Runs timed sequences as tasks, each with a root frame and a leaf, the handle suspended by the
 * current wait. Start runs the root to its first wait, WaitAwaiter records that wait in the task,
 * and ResumeDue resumes the leaf once the wait has ended. Awaiters find their task through
 * thread-local state that Resume sets, so a wait must be awaited inside a routine being resumed
 * here. Stopping only marks a task; Collect destroys it later.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace lurch::engine::core {
namespace {

// The task being resumed, so awaiters know whose wait they set. A stack because a routine
// may start another routine while it runs.
thread_local detail::CoroutineTask* currentTask = nullptr;
thread_local uint64_t currentFrame = 0;

// Sums of float frame times land a hair under round targets (0.1 * 10); treat those as reached.
constexpr double WAIT_EPSILON = 1e-7;

} // namespace

// A finished nested sequence hands control straight to the one awaiting it. A root has no
// continuation, so the no-op handle returns control to Resume. A failed task takes that path too,
// or the outer sequence would carry on as if its step had succeeded.
std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation && !(promise.task && promise.task->failed)) return promise.continuation;
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Timed sequence stopped by an exception: " + what);
    if (task) task->failed = true;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle) handle.destroy();
}

// The nested routine shares the outer one's task, so its exception marks the whole sequence as
// failed. Returning its handle starts it at once.
std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<> outer) noexcept {
    handle.promise().continuation = outer;
    handle.promise().task = currentTask;
    return handle;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    detail::CoroutineTask* task = currentTask;
    task->leaf = h;
    task->kind = kind;
    task->target = seconds;
    // Each wait counts from zero; overshoot from the previous one is not carried over.
    task->elapsed = 0;
    task->condition = std::move(condition);
    task->beganFrame = currentFrame;
}

CoroutineScheduler::~CoroutineScheduler() { StopAll(); Collect(); }

CoroutineId CoroutineScheduler::Start(const Component& owner, Coroutine routine, uint64_t frame) {
    if (routine.Done()) return 0;
    auto task = std::make_unique<detail::CoroutineTask>();
    task->id = nextId++;
    task->owner = &owner;
    task->ownerLife = owner.LifeToken();
    task->root = routine.Release();
    // Set before the first resume, so an exception thrown ahead of any wait can still mark the
    // task.
    task->root.promise().task = task.get();
    detail::CoroutineTask& ref = *task;
    tasks.push_back(std::move(task));
    Resume(ref, ref.root, frame);
    // Read before Collect, which may free the task.
    CoroutineId id = ref.id;
    bool finished = ref.stopped;
    Collect();
    return finished ? 0 : id;
}

void CoroutineScheduler::Resume(detail::CoroutineTask& task, std::coroutine_handle<> handle, uint64_t frame) {
    // Saved and restored because a routine may start another, which re-enters Resume before the
    // first has suspended.
    detail::CoroutineTask* previousTask = currentTask;
    uint64_t previousFrame = currentFrame;
    currentTask = &task;
    currentFrame = frame;
    task.running = true;
    handle.resume();
    task.running = false;
    currentTask = previousTask;
    currentFrame = previousFrame;
    if (task.root.done() || task.failed) task.stopped = true;
}

void CoroutineScheduler::Stop(CoroutineId id) {
    for (auto& t : tasks)
        if (t->id == id) t->stopped = true;
    Collect();
}

void CoroutineScheduler::StopAllOf(const Component& owner) {
    for (auto& t : tasks)
        if (t->owner == &owner) t->stopped = true;
    Collect();
}

void CoroutineScheduler::StopAll() {
    for (auto& t : tasks) t->stopped = true;
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
    return std::any_of(tasks.begin(), tasks.end(), [id](auto& t) { return t->id == id && !t->stopped; });
}

size_t CoroutineScheduler::Count() const {
    return size_t(std::count_if(tasks.begin(), tasks.end(), [](auto& t) { return !t->stopped; }));
}

void CoroutineScheduler::ResumeDue(double deltaTime, double unscaledDeltaTime, uint64_t frame) {
    // Routines started during this pass began this frame and are not due; index loop because
    // a resumed routine may start others (appended) while we walk.
    size_t count = tasks.size();
    ++walking;
    for (size_t i = 0; i < count; ++i) {
        detail::CoroutineTask& task = *tasks[i];
        // A one-second wait begun on frame 10 with 0.25 s frames first counts on frame 11 and ends
        // on frame 14.
        if (task.stopped || task.running || task.beganFrame >= frame) continue;
        // The life token is consulted because the raw owner pointer may outlive its component.
        if (!task.ownerLife || !task.ownerLife->object) {
            task.stopped = true;
            continue;
        }
        bool due = false;
        switch (task.kind) {
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::GameTime:
            task.elapsed += deltaTime;
            due = task.elapsed + WAIT_EPSILON >= task.target;
            break;
        case WaitKind::RealTime:
            task.elapsed += unscaledDeltaTime;
            due = task.elapsed + WAIT_EPSILON >= task.target;
            break;
        case WaitKind::Until: due = !task.condition || task.condition(); break;
        }
        if (due) Resume(task, task.leaf, frame);
    }
    --walking;
    Collect();
}

void CoroutineScheduler::Collect() {
    // Erasing during a walk would shift the indexes ResumeDue is using; its own Collect call picks
    // up whatever was marked meanwhile.
    if (walking > 0) return;
    // Frames of a running routine cannot be destroyed under it; they go once it suspends.
    auto dead = std::stable_partition(tasks.begin(), tasks.end(), [](auto& t) { return !t->stopped || t->running; });
    // Tasks leave the list before their frames are destroyed, since destructors of a routine's
    // locals may call back into the scheduler and change `tasks`.
    std::vector<std::unique_ptr<detail::CoroutineTask>> doomed;
    for (auto it = dead; it != tasks.end(); ++it) doomed.push_back(std::move(*it));
    tasks.erase(dead, tasks.end());
    for (auto& t : doomed) t->root.destroy();
}

} // namespace lurch::engine::core
