/*
 * Fetches a set of values over HTTP on a worker thread and puts it into a RemoteSettings on the
 * thread that calls Poll. Start first applies the cache file, then launches Fetch, which
 * downloads, parses, checks and caches the answer and leaves an outcome in Shared. Poll, run by a
 * frame hook or at the end of Wait, takes that outcome once, logs it and, when it is good,
 * replaces the held values; otherwise they stay as they were. Shared is owned jointly with the
 * worker, and its mutex guards the handover.
 */
#include "engine/services/RemoteSettingsFetcher.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include <httplib.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/BrokenPipes.h"
#include "engine/services/RemoteSettingsPayload.h"
#include "engine/services/RemoteSettingsUrl.h"

namespace lurch::engine::services {
using core::Format;
using core::Log;
namespace fs = std::filesystem;

namespace {

// Unreachable covers a missing or late answer, Refused an oversized one or a status other than
// 200, Malformed a body that does not parse, Rejected values turned down by the source's check.
// Stopped is the one that Poll passes over in silence.
enum class Outcome { Good, Unreachable, Refused, Malformed, Rejected, Stopped };

using Clock = std::chrono::steady_clock;

// How often a cut-short request is told again to stop: a stop that lands just before the
// client opens its connection would otherwise be missed.
constexpr std::chrono::milliseconds STOP_REPEAT{20};
// How often a wait looks at its stop request.
constexpr std::chrono::milliseconds STOP_POLL{10};

bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    // Streaming an empty file sets the fail bit on content, not the bad bit on in, so an empty
    // file counts as read.
    return !in.bad();
}

} // namespace

struct RemoteSettingsFetcher::Shared {
    std::mutex mutex;
    // Raised when the request finishes and when it is asked to stop.
    std::condition_variable changed;
    std::thread worker;
    std::atomic<bool> stopping{false}; // written under the mutex, read anywhere
    // True from Start until Fetch has stored its result. answered is raised in the same locked
    // step, so Busy sees no gap between the two.
    bool running = false;
    bool answered = false; // a finished request waits for Poll
    Outcome outcome = Outcome::Stopped;
    std::string detail;
    std::string cacheProblem;
    RemoteValuesProblem problem;
    RemoteValues values;
};

RemoteSettingsFetcher::RemoteSettingsFetcher(core::Runtime* owner, RemoteSettings& target, RemoteSettingsSource from)
    : runtime(owner), settings(target), source(std::move(from)), shared(std::make_shared<Shared>()) {
    // With a runtime the outcome is collected by this hook; without one, the owner has to call
    // Poll or Wait.
    if (runtime) hookId = runtime->AddStageHook(core::FrameStage::PumpEvents, [this] { Poll(); });
}

RemoteSettingsFetcher::~RemoteSettingsFetcher() {
    // The hook captures this, so it goes before anything else is torn down.
    if (runtime && hookId) runtime->RemoveStageHook(hookId);
    // Makes the watchdog in Fetch cut the request, so that the join below does not sit out the
    // whole timeout.
    Stop();
    if (shared->worker.joinable()) shared->worker.join();
}

void RemoteSettingsFetcher::Stop() {
    {
        std::lock_guard lock(shared->mutex);
        // Set under the mutex, or the watchdog could test it, miss the change and sleep on to the
        // deadline. Nothing sets it back: once stopped, a fetcher makes no further request.
        shared->stopping = true;
    }
    shared->changed.notify_all();
}

bool RemoteSettingsFetcher::Start() {
    // Comes before the URL is looked at, so a run with an empty or a bad URL still gets the values
    // saved earlier.
    LoadCache();
    if (source.url.empty()) return true;
    RemoteSettingsUrl url;
    std::string error;
    if (!RemoteSettingsUrl::Parse(source.url, url, error)) {
        Log::Error("Remote settings URL " + error + "; no request is made");
        return false;
    }
    std::lock_guard lock(shared->mutex);
    // A finished worker stays joinable until Poll joins it, so a new request cannot begin before
    // the last outcome has been collected.
    if (shared->running || shared->worker.joinable()) return true; // one request at a time
    shared->running = true;
    shared->worker = std::thread(
        [url = std::move(url), from = source, state = shared]() mutable { Fetch(std::move(url), std::move(from), std::move(state)); });
    return true;
}

void RemoteSettingsFetcher::LoadCache() {
    if (source.cacheFile.empty()) return;
    std::error_code ec;
    // A missing file is the normal state before the first good answer and passes without a
    // message.
    if (!fs::exists(source.cacheFile, ec)) return;
    std::string text, error;
    RemoteValues values;
    if (!ReadFile(source.cacheFile, text)) {
        Log::Warning(Format("Remote settings cache {0} cannot be read; it is ignored", source.cacheFile.string()));
        return;
    }
    if (!RemoteSettingsPayload::Parse(text, values, error)) {
        Log::Warning(Format("Remote settings cache {0} is {1}; it is ignored", source.cacheFile.string(), error));
        return;
    }
    // A cache written before the check existed may hold what the game cannot use.
    if (source.check)
        if (std::optional<RemoteValuesProblem> problem = source.check(values)) {
            Log::Warning(Format("Remote settings cache {0}: key '{1}' {2}; it is ignored", source.cacheFile.string(),
                                problem->key, problem->reason));
            return;
        }
    Log::Info(Format("Remote settings: {0} cached values from {1}", std::to_string(values.size()), source.cacheFile.string()));
    settings.Replace(std::move(values), source.cacheFile.string());
}

bool RemoteSettingsFetcher::Busy() const {
    std::lock_guard lock(shared->mutex);
    return shared->running || shared->answered;
}

void RemoteSettingsFetcher::Wait(const std::function<bool()>& stopRequested) {
    {
        std::unique_lock lock(shared->mutex);
        while (shared->running) {
            // Called with the mutex held, so the callback must not call Busy, Poll or Stop on this
            // fetcher, which lock it again.
            if (stopRequested && stopRequested()) {
                lock.unlock();
                Stop(); // the worker ends by itself; the destructor joins it
                Log::Info(Format("Remote settings: stopped waiting for {0}; the held values stay", source.url));
                return;
            }
            // The callback cannot signal by itself, hence the 10 ms slices; the end of the request
            // wakes the wait at once.
            shared->changed.wait_for(lock, STOP_POLL, [&] { return !shared->running; });
        }
    }
    Poll();
}

void RemoteSettingsFetcher::Poll() {
    Outcome outcome;
    std::string detail, cacheProblem;
    RemoteValuesProblem problem;
    RemoteValues values;
    {
        std::lock_guard lock(shared->mutex);
        if (!shared->answered) return;
        // Cleared in the same locked step that moves the result out, so a result is handled once.
        shared->answered = false;
        outcome = shared->outcome;
        detail = std::move(shared->detail);
        cacheProblem = std::move(shared->cacheProblem);
        problem = std::move(shared->problem);
        values = std::move(shared->values);
    }
    // The worker has already published its result and has only to unwind. Joining it also clears
    // the way for the next Start.
    if (shared->worker.joinable()) shared->worker.join();

    const std::string held = settings.Values().empty()
                                 ? std::string("the offline values stay")
                                 : Format("keeping the {0} values from {1}", std::to_string(settings.Values().size()), settings.Source());
    switch (outcome) {
    case Outcome::Good:
        Log::Info(Format("Remote settings: {0} values from {1}", std::to_string(values.size()), source.url));
        if (!cacheProblem.empty()) Log::Warning("Remote settings are not cached: " + cacheProblem);
        settings.Replace(std::move(values), source.url);
        break;
    case Outcome::Unreachable: Log::Warning(Format("Remote settings from {0}: {1}; {2}", source.url, detail, held)); break;
    case Outcome::Refused: Log::Warning(Format("Remote settings from {0}: {1}; {2}", source.url, detail, held)); break;
    case Outcome::Malformed:
        Log::Error(Format("Remote settings from {0} are malformed ({1}); the answer is ignored, {2}", source.url, detail, held));
        break;
    case Outcome::Rejected:
        Log::Error(Format("Remote settings from {0} are rejected: key '{1}' {2}; the answer is neither used nor cached, {3}",
                          source.url, problem.key, problem.reason, held));
        break;
    case Outcome::Stopped: break;
    }
}

// Works on its own copies and on Shared alone, never on the fetcher or its settings, which belong
// to the main thread.
void RemoteSettingsFetcher::Fetch(RemoteSettingsUrl url, RemoteSettingsSource source, std::shared_ptr<Shared> shared) {
    const Clock::time_point deadline = Clock::now() + source.timeout;
    Outcome outcome = Outcome::Good;
    std::string detail, cacheProblem, body;
    RemoteValuesProblem problem;
    RemoteValues values;
    bool tooLarge = false;
    std::atomic<bool> late{false};

    IgnoreBrokenPipes();
    httplib::Client client(url.Origin());
    client.set_connection_timeout(source.timeout);
    client.set_read_timeout(source.timeout);
    client.set_write_timeout(source.timeout);
    client.set_follow_location(false);

    // The client's limits hold for each read, so a server that sends its headers a byte at a
    // time would keep it forever: this cuts the request at the overall deadline, or at once
    // when the fetcher stops.
    bool requestDone = false; // under shared->mutex
    std::thread watchdog([&] {
        std::unique_lock lock(shared->mutex);
        Clock::time_point wakeAt = deadline;
        while (!requestDone) {
            // False comes back only when the time ran out with neither flag raised, so a stop is
            // not mistaken for a missed deadline.
            if (!shared->changed.wait_until(lock, wakeAt, [&] { return requestDone || shared->stopping; }))
                late = !shared->stopping;
            if (requestDone) break;
            // stop runs unlocked so that the request's thread can set requestDone meanwhile.
            lock.unlock();
            client.stop();
            lock.lock();
            wakeAt = Clock::now() + STOP_REPEAT;
            // After a stop the wait above returns at once on each round; this one keeps the loop
            // from spinning and spaces the cuts 20 ms apart.
            shared->changed.wait_until(lock, wakeAt, [&] { return requestDone; });
        }
    });
    // This value stands when a stop arrived before the request was made.
    httplib::Result result(nullptr, httplib::Error::Canceled);
    if (!shared->stopping) {
        result = client.Get(url.target, httplib::Headers{{"Accept", "application/json"}},
                            [&](const char* data, size_t length) {
                                if (shared->stopping || late) return false;
                                // Tested before appending, so body never grows past maxBytes; an
                                // answer of exactly that size is still taken. Returning false
                                // cancels the download.
                                if (body.size() + length > source.maxBytes) return tooLarge = true, false;
                                body.append(data, length);
                                return true;
                            });
    }
    {
        std::lock_guard lock(shared->mutex);
        requestDone = true;
    }
    shared->changed.notify_all();
    // The watchdog uses the client and other locals by reference, so it has to end before they do.
    // After the join late no longer changes.
    watchdog.join();

    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(source.timeout).count();
    // The order picks the cause that is reported: a cut request also leaves a failed result, so
    // stopping, tooLarge and late are asked before the client's own error.
    if (shared->stopping) {
        outcome = Outcome::Stopped;
    } else if (tooLarge) {
        outcome = Outcome::Refused;
        detail = Format("the answer is larger than {0} bytes", std::to_string(source.maxBytes));
    } else if (late) {
        outcome = Outcome::Unreachable;
        detail = Format("no complete answer within {0} ms", std::to_string(ms));
    } else if (!result) {
        outcome = Outcome::Unreachable;
        detail = "not reached (" + httplib::to_string(result.error()) + ")";
    } else if (result->status != 200) {
        outcome = Outcome::Refused;
        detail = Format("the server answered HTTP {0}", std::to_string(result->status));
    } else if (std::string error; !RemoteSettingsPayload::Parse(body, values, error)) {
        outcome = Outcome::Malformed;
        detail = error;
    } else if (std::optional<RemoteValuesProblem> found = source.check ? source.check(values) : std::nullopt) {
        outcome = Outcome::Rejected;
        problem = std::move(*found);
        // Rejected values go no further, and as this branch excludes the one that writes the
        // cache, the cache file keeps what it had.
        values.clear();
    } else if (!source.cacheFile.empty()) {
        (void)RemoteSettingsPayload::WriteFile(source.cacheFile, values, cacheProblem);
    }

    // The whole result is published in one locked step, so Poll cannot pick up half of it.
    std::lock_guard lock(shared->mutex);
    shared->outcome = outcome;
    shared->detail = std::move(detail);
    shared->cacheProblem = std::move(cacheProblem);
    shared->problem = std::move(problem);
    shared->values = std::move(values);
    shared->running = false;
    shared->answered = true;
    shared->changed.notify_all();
}

} // namespace lurch::engine::services
