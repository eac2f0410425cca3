/*
 * Drains the outbox file to an HTTP collector in batches, on one worker thread. Request sets a
 * flag and wakes Work; Work calls SendAll, which reads a batch from the stored offset, hands it to
 * Post and writes the new offset only after a 2xx answer. Post runs the exchange on a further
 * thread so that the deadline or quitting can cut it. They meet in Shared, whose mutex guards the
 * flags, the status and the queued messages; Poll takes those messages out and logs them on its
 * caller's thread.
 */
#include "engine/services/AnalyticsUploader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <httplib.h>

#include "engine/core/Format.h"
#include "engine/services/BrokenPipes.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsBacklog.h"
#include "engine/services/AnalyticsOutbox.h"

namespace lurch::engine::services {
using core::Format;
using core::Log;
using core::LogLevel;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// Messages kept for Poll; a program that never polls does not pile them up.
constexpr std::size_t MAX_MESSAGES = 64;
// How often a wait looks at the quit flag, and how often a cut is repeated until it takes.
constexpr milliseconds SLICE{20};

// One POST on its own thread, so the worker can watch the clock and cut it.
struct Exchange {
    explicit Exchange(const std::string& origin) : client(origin) {}
    // Guards done, status and error. The client is used from both threads, since the worker calls
    // stop on it while send is running.
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool done = false;
    int status = -1; // of the answer's head; -1 when none came
    httplib::Error error = httplib::Error::Success;
    httplib::Client client;
};

struct PostResult {
    bool delivered = false;
    std::string problem;
};

std::string Events(std::size_t count) { return std::to_string(count) + (count == 1 ? " event" : " events"); }

// Rounds to the nearest second: 2000 ms gives "2 s", 2500 ms gives "3 s".
std::string Seconds(milliseconds wait) { return Format("{0} s", std::to_string((wait.count() + 500) / 1000)); }

} // namespace

// Owned jointly by the uploader and its worker, so a worker that was detached on quitting still
// has valid state to finish with.
struct AnalyticsUploader::Shared {
    explicit Shared(AnalyticsUploadSettings s) : settings(std::move(s)), backlog(settings.directory) {}
    // Has to stay declared before backlog, whose initialiser reads settings.directory.
    const AnalyticsUploadSettings settings;
    const AnalyticsBacklog backlog;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finishedSignal;
    // Atomic because SendAll and Post read it without the mutex.
    std::atomic<bool> stopping{false};
    bool wanted = false;
    bool running = false;
    bool finished = false;
    // Earliest start of the next attempt after a failure; a Request made meanwhile does not
    // shorten the wait.
    Clock::time_point notBefore{};
    milliseconds backoff{0};
    AnalyticsUploadStatus status;
    std::vector<std::pair<LogLevel, std::string>> messages;

    // Takes the mutex, so it must not be called with the mutex held; Work adds its message
    // directly for that reason. When the list is full the new message is dropped and the older
    // ones stay.
    void Say(LogLevel level, std::string text) {
        std::lock_guard lock(mutex);
        if (messages.size() < MAX_MESSAGES) messages.emplace_back(level, std::move(text));
    }
    std::string Outbox() const { return (settings.directory / AnalyticsOutbox::EVENTS_FILE).string(); }
    std::string Url() const { return settings.url.Origin() + settings.url.target; }

    PostResult Post(const std::string& body);
    // Sends batches until the outbox is delivered or one fails.
    PostResult SendAll();
};

// Blocks the worker until the exchange thread is done. The limit is the deadline or, once stopping
// is seen, quitGrace from that moment, whichever comes first: with the defaults, quitting 1 s into
// a post moves the limit from 10 s to about 1.3 s.
PostResult AnalyticsUploader::Shared::Post(const std::string& body) {
    IgnoreBrokenPipes();
    auto exchange = std::make_shared<Exchange>(settings.url.Origin());
    httplib::Client& client = exchange->client;
    client.set_connection_timeout(settings.deadline);
    client.set_read_timeout(settings.deadline);
    client.set_write_timeout(settings.deadline);
    client.set_follow_location(false);
    client.set_keep_alive(false);
    std::thread thread([exchange, target = settings.url.target, body] {
        httplib::Request request;
        request.method = "POST";
        request.path = target;
        request.headers = {{"Content-Type", "application/json"}};
        request.body = body;
        int status = -1;
        // The head says whether the batch was taken; the body is not read.
        request.response_handler = [&status](const httplib::Response& answer) {
            status = answer.status;
            // Returning false makes send end as cancelled, which is why the status, not send's
            // result, decides the outcome below.
            return false;
        };
        httplib::Response response;
        httplib::Error error = httplib::Error::Success;
        // An answer without a body does not reach the handler.
        if (exchange->client.send(request, response, error) && status < 0) status = response.status;
        std::lock_guard lock(exchange->mutex);
        exchange->status = status;
        exchange->error = error;
        exchange->done = true;
        exchange->doneSignal.notify_all();
    });

    const Clock::time_point deadline = Clock::now() + settings.deadline;
    std::optional<Clock::time_point> quitBy;
    bool late = false;
    {
        std::unique_lock lock(exchange->mutex);
        while (!exchange->done) {
            const Clock::time_point now = Clock::now();
            if (stopping && !quitBy) quitBy = now + settings.quitGrace;
            const Clock::time_point limit = std::min(deadline, quitBy.value_or(deadline));
            if (now >= limit) {
                late = true;
                break;
            }
            // The destructor does not signal this condition variable, so the wait is cut into
            // slices to notice stopping within about 20 ms.
            exchange->doneSignal.wait_until(lock, std::min(limit, now + SLICE));
        }
        // A cut made before the request has its socket does nothing, so it is repeated.
        while (!exchange->done) {
            // Released so that the exchange thread can store its result while stop runs.
            lock.unlock();
            client.stop();
            lock.lock();
            exchange->doneSignal.wait_for(lock, SLICE, [&] { return exchange->done; });
        }
    }
    // done is set by now, so the thread has only to unwind; after the join its results can be read
    // without the lock.
    thread.join();

    PostResult result;
    const int status = exchange->status;
    // The status is tested before late: a 2xx that came in while the request was being cut still
    // counts as delivered.
    if (status >= 200 && status < 300) {
        result.delivered = true;
    } else if (status >= 0) {
        result.problem = Format("answered HTTP {0}", std::to_string(status));
    } else if (late && quitBy) {
        result.problem = "was cut short by quitting";
    } else if (late) {
        result.problem = Format("gave no answer within {0} ms", std::to_string(settings.deadline.count()));
    } else {
        result.problem = "failed: " + httplib::to_string(exchange->error);
    }
    return result;
}

PostResult AnalyticsUploader::Shared::SendAll() {
    // Held until return, so it covers reading the offset, the posts and writing the offset back.
    AnalyticsBacklog::SendLock lock(settings.directory);
    if (!lock.Held()) return {false, "is being sent to by another program on this data directory"};
    std::string note;
    std::uint64_t offset = backlog.ReadOffset(note);
    if (!note.empty()) Say(LogLevel::Warning, "Analytics: " + note);
    while (!stopping) {
        AnalyticsBacklog::Batch batch = backlog.Read(offset, settings.maxBatchEvents, settings.maxBatchBytes);
        if (batch.restarted)
            Say(LogLevel::Warning, Format("Analytics: {0} is shorter than its delivered count; it is sent from its start", Outbox()));
        if (batch.skipped) {
            Say(LogLevel::Warning, Format("Analytics: stepped over {0} of {1} that {2} not an event",
                                          std::to_string(batch.skipped) + (batch.skipped == 1 ? " line" : " lines"), Outbox(),
                                          batch.skipped == 1 ? "is" : "are"));
            std::lock_guard guard(mutex);
            status.linesSkipped += batch.skipped;
        }
        // A batch that ends where it began has nothing left to send. After a restart that test is
        // not trusted, and the offset is written anew.
        if (batch.end == offset && !batch.restarted) return {true, {}};
        // Skipped lines alone can move the end; then nothing is posted, but the new offset is
        // still written.
        if (!batch.events.empty()) {
            std::string body = "{\"events\":[";
            // The lines go in as they are, with a comma before each but the first: {"a":1} and
            // {"b":2} become {"events":[{"a":1},{"b":2}]}.
            for (std::size_t i = 0; i < batch.events.size(); ++i) (body += i ? "," : "") += batch.events[i];
            body += "]}";
            {
                std::lock_guard guard(mutex);
                ++status.attempts;
            }
            PostResult posted = Post(body);
            // The stored offset has not moved, so the next try starts from this batch again.
            if (!posted.delivered) return posted;
        }
        std::string error;
        if (!backlog.WriteOffset(batch.end, error)) {
            // Delivered but not noted: they go again next time rather than being lost.
            Say(LogLevel::Error, "Analytics: " + error + "; delivered events may be sent again");
            return {false, "could not be noted as delivered"};
        }
        if (!batch.events.empty()) {
            {
                std::lock_guard guard(mutex);
                status.eventsSent += batch.events.size();
            }
            Say(LogLevel::Info, Format("Analytics: {0} delivered to {1}", Events(batch.events.size()), Url()));
        }
        offset = batch.end;
    }
    return {false, "was cut short by quitting"};
}

AnalyticsUploader::AnalyticsUploader(AnalyticsUploadSettings settings)
    : shared(std::make_shared<Shared>(std::move(settings))) {
    worker = std::thread([state = shared] { Work(state); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(shared->mutex);
        // Set under the mutex, or Work could test the flag, miss the change and sleep through the
        // wake.
        shared->stopping = true;
    }
    shared->wake.notify_all();
    bool finished;
    {
        std::unique_lock lock(shared->mutex);
        // With the default grace this waits at most 300 + 700 = 1000 ms: the grace itself, then
        // time for cutting the exchange and unwinding.
        finished = shared->finishedSignal.wait_for(lock, shared->settings.quitGrace + milliseconds(700),
                                                   [&] { return shared->finished; });
    }
    // A collector that holds on to its connection does not hold the program: the worker keeps
    // only what it shares and ends on its own.
    if (finished) worker.join();
    else worker.detach();
    Poll(); // what the last send had to say
}

// Requests made before the worker starts a send merge into one.
void AnalyticsUploader::Request() {
    {
        std::lock_guard lock(shared->mutex);
        shared->wanted = true;
    }
    shared->wake.notify_all();
}

AnalyticsUploadStatus AnalyticsUploader::Status() const {
    std::lock_guard lock(shared->mutex);
    AnalyticsUploadStatus status = shared->status;
    const bool due = shared->wanted && Clock::now() >= shared->notBefore;
    status.busy = shared->running || due;
    status.waitingToRetry = shared->wanted && !due;
    return status;
}

void AnalyticsUploader::Poll() {
    std::vector<std::pair<LogLevel, std::string>> messages;
    {
        std::lock_guard lock(shared->mutex);
        // Swapped out so that logging happens without the mutex and does not hold up the worker.
        messages.swap(shared->messages);
    }
    for (const auto& [level, text] : messages) Log::Write(level, text);
}

void AnalyticsUploader::Work(std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        while (!s.stopping && !(s.wanted && Clock::now() >= s.notBefore)) {
            if (s.wanted) s.wake.wait_until(lock, s.notBefore);
            else s.wake.wait(lock);
        }
        if (s.stopping) break;
        // Cleared before sending, so a Request that arrives during SendAll stays set and leads to
        // another run.
        s.wanted = false;
        s.running = true;
        lock.unlock();
        PostResult result = s.SendAll();
        lock.lock();
        s.running = false;
        // A send ended by quitting is not counted as a failure.
        if (result.delivered || s.stopping) {
            s.backoff = milliseconds(0);
            continue;
        }
        // With the defaults the waits are 2, 4, 8 and so on up to 256 s, then 300 s from there on.
        // A delivered send starts the row again.
        s.backoff = s.backoff.count() == 0 ? s.settings.firstRetry : std::min(s.backoff * 2, s.settings.lastRetry);
        s.notBefore = Clock::now() + s.backoff;
        // A failed send asks for its own repeat; no new Request is needed.
        s.wanted = true;
        ++s.status.failures;
        s.status.lastProblem = result.problem;
        if (s.messages.size() < MAX_MESSAGES)
            s.messages.emplace_back(LogLevel::Warning, Format("Analytics: the collector {0} {1}; the events wait in {2}, next try in {3}",
                                                              s.Url(), result.problem, s.Outbox(), Seconds(s.backoff)));
    }
    s.finished = true;
    s.finishedSignal.notify_all();
}

} // namespace lurch::engine::services
